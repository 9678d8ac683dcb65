#pragma once

#include <memory>

#include "fiscal/layouts/danfe_rl.h"

// The report forms of the DANFE component, chosen by layout.
namespace zx::fiscal {

std::unique_ptr<TfrlDANFeRL> CriaDANFeRetrato();
std::unique_ptr<TfrlDANFeRL> CriaDANFePaisagem();
std::unique_ptr<TfrlDANFeRL> CriaDANFeSimplificado();
std::unique_ptr<TfrlDANFeRL> CriaDANFeNFCe();

}  // namespace zx::fiscal
