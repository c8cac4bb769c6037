#pragma once
// GlobalErrors: the process-wide error manager every procedure and table access object reports to.
// Start-up initialises it with the threads' own error status; shutdown kills it.

#include "errors/error_class.h"

inline errors::ErrorClass GlobalErrors;
