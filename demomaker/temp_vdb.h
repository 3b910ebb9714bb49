#pragma once

#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "events/time_index_table.h"

// A VDB object that carries a listed VDB's identity and its time index, given back when it goes.
class CTempVdb
{
public:
    // Nothing for a null row.
    CTempVdb(IZennorith& root, const IVdbList& list, VdbPosition row)
        : m_root(root), m_vdb(row ? root.CreateTempVdb() : nullptr)
    {
        if (m_vdb) {
            m_vdb->SetIdentity(list.GetDirectory(row), list.GetDataDirectory(row), list.GetName(row),
                               list.GetDescription(row), false, list.GetIdentifier(row));
            m_read = m_vdb->GetTimeTable() && m_vdb->GetTimeTable()->Read(m_vdb->GetDirectoryPath());
        }
    }
    ~CTempVdb()
    {
        if (m_vdb) {
            m_vdb->Close();
            m_root.DeleteVdb(m_vdb);
        }
    }
    CTempVdb(const CTempVdb&) = delete;
    CTempVdb& operator=(const CTempVdb&) = delete;

    // Null when the VDB's time index could not be read.
    IVdb* Get() const { return m_read ? m_vdb : nullptr; }
    CTimeIndexTable* Table() const { return m_read ? m_vdb->GetTimeTable() : nullptr; }

private:
    IZennorith& m_root;
    IVdb* m_vdb;
    bool m_read = false;
};
