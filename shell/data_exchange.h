#pragma once

// The direction of a dialog's data exchange: into its controls when it opens, out of them (and
// checked) when it is accepted.
enum class DataExchange
{
    Load,
    Save
};
