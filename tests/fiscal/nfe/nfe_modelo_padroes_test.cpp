// A new NF-e in memory: the addresses in Brazil, the version read as 2.00 until one is set, and
// the defaults of a new line and a new payment.
#include <gtest/gtest.h>

#include "fiscal/nfe/nfe.h"

namespace zx::fiscal {

TEST(ModeloNFePadroes, ANewDocumentLineAndPaymentStartAtTheirDefaults) {
    TNFe n;
    EXPECT_EQ(n.emit.enderEmit.cPais, 1058);
    EXPECT_EQ(n.emit.enderEmit.xPais, "BRASIL");
    EXPECT_EQ(n.dest.enderDest.cPais, 1058);
    EXPECT_EQ(n.dest.enderDest.xPais, "BRASIL");
    EXPECT_EQ(n.emit.CRT, rtRegimeNormal);
    EXPECT_DOUBLE_EQ(n.infNFe.ObtemVersao(), 2.0);
    n.infNFe.versao = 4.0;
    EXPECT_DOUBLE_EQ(n.infNFe.ObtemVersao(), 4.0);
    EXPECT_EQ(n.infNFe.TextoVersao(), "versao=\"4.00\"");

    auto& linha = n.det.NovoItem();
    EXPECT_EQ(linha.prod.indEscala, epNaoInformado);
    EXPECT_EQ(linha.prod.vProd, Currency(0));
    EXPECT_EQ(linha.prod.vDesc, Currency(0));
    EXPECT_EQ(n.pag.NovoItem().indPag, cpNenhum);
    EXPECT_EQ(n.pag.vTroco, Currency(0));
}

}  // namespace zx::fiscal
