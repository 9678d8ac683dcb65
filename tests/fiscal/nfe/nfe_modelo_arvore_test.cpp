// A new NF-e in memory, written as it stands: the defaults the constructors set reach the XML, and
// every list and sub-record a line needs is there the moment the line is created.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_writer.h"

namespace zx::fiscal {
namespace {

TEST(ModeloNFeArvore, ABareDocumentIsWrittenAsLayout200WithBothAddressesInBrazil) {
    TNFe n;
    n.ide.mod = 55;
    n.dest.CNPJouCPF = "11222333000181";
    TNFeW w(n);
    w.MontaXML();
    const std::string& x = w.Gerador.ArquivoFormatoXML;
    // Version not set: the document is layout 2.00 throughout, date-only emission included.
    EXPECT_NE(x.find("<infNFe versao=\"2.00\" Id=\"NFe"), std::string::npos) << x;
    EXPECT_NE(x.find("<dEmi/>"), std::string::npos);
    EXPECT_EQ(x.find("<dhEmi"), std::string::npos);
    EXPECT_EQ(n.infNFe.TextoVersao(), "versao=\"2.00\"");
    EXPECT_NE(x.find("<cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit>"), std::string::npos);
    EXPECT_NE(x.find("<cPais>1058</cPais><xPais>BRASIL</xPais></enderDest>"), std::string::npos);
    EXPECT_NE(x.find("<CRT>3</CRT>"), std::string::npos);
    // The key the writer computed is written back into the model.
    EXPECT_EQ(n.infNFe.Id.size(), 47u);
    EXPECT_NE(x.find("Id=\"" + n.infNFe.Id + "\""), std::string::npos);

    n.infNFe.versao = 3.1;
    EXPECT_EQ(n.infNFe.TextoVersao(), "versao=\"3.10\"");
    n.infNFe.versao = -1;
    EXPECT_DOUBLE_EQ(n.infNFe.ObtemVersao(), 2.0);
    EXPECT_EQ(n.infNFe.TextoVersao(), "versao=\"2.00\"");
}

TEST(ModeloNFeArvore, ListsHandOutItemsWithTheirOwnSubRecordsAndRefuseAnIndexOutside) {
    TNFe n;
    TDetCollectionItem& linha = n.det.Adiciona();
    TDICollectionItem& di = linha.prod.DI.NovoItem();
    di.adi.NovoItem().nAdicao = 1;
    di.adi.Adiciona().nAdicao = 2;
    linha.prod.rastro.NovoItem().nLote = "L1";
    TVolCollectionItem& vol = n.transp.vol.NovoItem();
    vol.lacres.NovoItem().nLacre = "S1";
    n.det.NovoItem().prod.AtribuiCFOP(" 5.102 ");

    ASSERT_EQ(n.det.Count(), 2u);
    EXPECT_EQ(&n.det.ObtemItem(0), &linha);
    EXPECT_EQ(n.det.ObtemItem(0).prod.DI.ObtemItem(0).adi.ObtemItem(1).nAdicao, 2);
    EXPECT_EQ(n.det.ObtemItem(0).prod.rastro.ObtemItem(0).nLote, "L1");
    EXPECT_EQ(n.transp.vol.ObtemItem(0).lacres.ObtemItem(0).nLacre, "S1");
    // The CFOP goes in as typed; the writer is the one that judges it.
    EXPECT_EQ(n.det.ObtemItem(1).prod.CFOP, " 5.102 ");
    // A new line's own lists start empty and its money at zero.
    EXPECT_EQ(n.det.ObtemItem(1).prod.DI.Count(), 0u);
    EXPECT_EQ(n.det.ObtemItem(1).imposto.ICMS.vBC, Currency(0));
    EXPECT_EQ(n.det.ObtemItem(1).pDevol, Currency(0));
    EXPECT_THROW(n.det.ObtemItem(2), std::out_of_range);
    EXPECT_THROW(n.pag.ObtemItem(0), std::out_of_range);
}

}  // namespace
}  // namespace zx::fiscal
