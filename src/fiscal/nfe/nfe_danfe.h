#pragma once

#include "fiscal/xml/conversao.h"

namespace zx::fiscal {

class TNFe;
class TZxNFe;

// The DANFE layout component as the NF-e component sees it. The printed layouts derive from
// it, so the component and its list print through the link without knowing the layouts.
// Linked both ways: setting either side sets the other, and destroying either clears it.
class TZxNFeDANFEVinculo {
public:
    TZxNFeDANFEVinculo() = default;
    virtual ~TZxNFeDANFEVinculo();
    TZxNFeDANFEVinculo(const TZxNFeDANFEVinculo&) = delete;
    TZxNFeDANFEVinculo& operator=(const TZxNFeDANFEVinculo&) = delete;

    TZxNFe* ZxNFe() const { return zxnfe_; }
    void DefineZxNFe(TZxNFe* componente);

    virtual TdfeTipoImpressao TipoDANFE() const = 0;
    // No document: every NF-e loaded in the linked component, in list order.
    virtual void ImprimirDANFE(const TNFe* nfe = nullptr) = 0;
    virtual void ImprimirDANFEPDF(const TNFe* nfe = nullptr) = 0;

private:
    friend class TZxNFe;
    TZxNFe* zxnfe_ = nullptr;
};

}  // namespace zx::fiscal
