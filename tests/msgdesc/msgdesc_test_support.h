#pragma once

#include "msgdesc/mp_struct.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

inline std::filesystem::path MsgDescFixture(const std::string& name)
{
    return std::filesystem::path(ZNR_TEST_DATA) / "msgdesc" / name;
}

// A catalogue of the description text, which must read without error.
inline std::unique_ptr<CMP_Struct> ReadCatalogue(const std::string& text)
{
    auto catalogue = std::make_unique<CMP_Struct>();
    EXPECT_TRUE(catalogue->ReadMessageDescriptionsText(text, "text")) << text;
    return catalogue;
}

// The dump of what the text describes.
inline std::string DumpOf(const std::string& text)
{
    return ReadCatalogue(text)->DumpText();
}

// A message of the given fields (none when empty) and scan items, the NMEA ID ABC by default.
inline std::string MessageText(const std::string& fields, const std::string& scan,
                               const std::string& head = "NMEA ID = \"ABC\"")
{
    const std::string block = fields.empty() ? std::string() : "FIELDS {\n" + fields + "\n}\n";
    return "MESSAGE {\n" + head + "\n" + block + "SCAN {\n" + scan + "\n}\n}\n";
}
