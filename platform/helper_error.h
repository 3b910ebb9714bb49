#pragma once

// The one error cell of the small file helpers: the code of their last failure.
int SetLastHelperError(int code);
int GetLastHelperError();
