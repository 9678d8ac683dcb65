/*
 * Checks single points of the CT-e conversions where a plain table would say little: gaps in the
 * codes, small letters, empty text, values outside an enumeration and versions that do not exist.
 * The readers return a member and report through ok whether the text was known, so each check of
 * ok belongs to the call just before it. Event codes are also compared with the shared event
 * conversion, and a new TCTe is examined for its defaults and its version text.
 */
#include <gtest/gtest.h>

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/cte/cte.h"

namespace zx::fiscal::cte {
namespace {

TEST(ConversaoCTe, CodesDescriptionsAndTheirEdges) {
    bool ok = true;
    EXPECT_EQ(TipoServicoCTeParaTexto(tsTranspPessoas), "6");  // the codes skip "5"
    EXPECT_EQ(TipoServicoCTeParaDescricao(tsTranspPessoas), "TRANSP. PESSOAS");
    // An unknown code falls back to tsNormal, which is also what "0" gives; the false ok marks the
    // difference.
    EXPECT_EQ(TextoParaTipoServicoCTe(ok, "5"), tsNormal);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TextoParaTipoServicoCTe(ok, "8"), tsExcessoBagagem);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextoParaDirecaoCTe(ok, "n"), drNorte);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextoParaTipoPeriodoCTe(ok, "n"), tdNaoInformado);
    EXPECT_TRUE(ok);
    // The same member has a two-digit code, "13", but none among the one-digit codes, so the older
    // form comes out empty.
    EXPECT_EQ(InfManuseioCTeParaTextoV2(imCargaSensivelTemperatura), "");
    EXPECT_EQ(InfManuseioCTeParaTexto(imCargaSensivelTemperatura), "13");
    EXPECT_EQ(TextoParaInfManuseioCTeV2(ok, "1"), TextoParaInfManuseioCTe(ok, "01"));
    EXPECT_EQ(TipoFretamentoCTeParaTexto(tfNenhum), "");
    // Empty text is a valid code here, the one tfNenhum writes, so ok is true.
    EXPECT_EQ(TextoParaTipoFretamentoCTe(ok, ""), tfNenhum);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ModeloCTeParaNome(moCTeOS), "CTeOS");
    EXPECT_EQ(ModeloCTeParaNome(moCTe), "CTe");
    EXPECT_EQ(ModeloCTeParaTexto(moCTeOS), "67");
    // Versions are matched, not rounded: 3.1 is no CT-e version and falls back to ve200 with ok
    // false.
    EXPECT_EQ(DoubleParaVersaoCTe(ok, 3.1), ve200);
    EXPECT_FALSE(ok);
    EXPECT_EQ(DoubleParaVersaoCTe(ok, 3.0), ve300);
    EXPECT_TRUE(ok);
    EXPECT_EQ(VersaoCTeParaDouble(ve300), 3.0);
    EXPECT_EQ(TipoCTeParaDescricao(tcAnulacao), "ANULAÇÃO");
    EXPECT_EQ(TomadorCTeParaDescricao(tmOutros), "OUTROS");
    EXPECT_EQ(ResponsavelSeguroCTeParaDescricao(rsTomadorServico), "TOMADOR SERVICO");
    EXPECT_EQ(TipoDocumentoAnteriorCTeParaTexto(daOutros), "99");
    // The cast makes a value that the enumeration does not have; the answer is empty text, not an
    // exception.
    EXPECT_EQ(TipoCTeParaTexto(static_cast<TTipoCTe>(9)), "");
    EXPECT_EQ(VersaoModalCTeParaTexto(ve300, mtMultimodal), "3.00");
    EXPECT_EQ(VersaoModalCTeParaTexto(ve300, static_cast<TdfeModalTransporte>(6)), "");
}

TEST(ConversaoCTe, ServicesAndSchemaNames) {
    bool ok = false;
    EXPECT_EQ(LayoutCTeParaServico(LayCTeRecepcaoOS), "CTeRecepcaoOS");
    EXPECT_EQ(ServicoParaLayoutCTe(ok, "CTeStatusServico"), LayCTeStatusServico);
    EXPECT_TRUE(ok);
    EXPECT_EQ(LayoutCTeParaSchema(LayCTeRecepcaoSinc), schCTe);
    // The services take the values 0 to 11, so 12 is the first one past the end.
    EXPECT_EQ(LayoutCTeParaSchema(static_cast<TLayoutCTe>(12)), schErro);
    EXPECT_EQ(SchemaCTeParaTexto(schconsReciCTe), "consReciCTe");
    EXPECT_EQ(SchemaCTeParaTexto(schcteModalRodoviarioOS), "cteModalRodoviarioOS");
    EXPECT_EQ(SchemaCTeParaTexto(schErro), "Erro");
    EXPECT_EQ(SchemaCTeParaTexto(schevCancCECTe), "evCancCECTe");
}

TEST(ConversaoCTe, EventCodesMapToTheSharedMembersAndAreRegisteredUnderCTe) {
    // Each code is read by the CT-e's own function, written by the shared one, and read again by
    // the shared one under "cte". All three must agree on the member.
    for (const char* codigo : {"-99999", "110110", "110111", "110113", "110160", "110170",
                               "110180", "110181", "610110", "310610"}) {
        SCOPED_TRACE(codigo);
        bool ok = false;
        TdfeTipoEvento e = TextoParaTipoEventoCTe(ok, codigo);
        EXPECT_TRUE(ok);
        EXPECT_EQ(ConverteCodigoEvento(e), codigo);
        bool okRegistro = false;
        EXPECT_EQ(TextoParaTipoEvento(okRegistro, codigo, "cte"), e);
        EXPECT_TRUE(okRegistro);
    }
    bool ok = true;
    EXPECT_EQ(TextoParaTipoEventoCTe(ok, "110112"), tevNaoMapeado);
    EXPECT_FALSE(ok);
}

TEST(ModeloCTe, FreshDocumentDefaultsAndVersionText) {
    TCTe c;
    EXPECT_EQ(c.ide.indGlobalizado, iuzNao);
    EXPECT_EQ(c.infCTeNorm.infCteSub.indAlteraToma, iuzNao);
    EXPECT_EQ(c.ide.tpCTe, tcNormal);
    EXPECT_EQ(c.ide.toma03.toma, tmRemetente);
    EXPECT_EQ(c.infCTe.TextoVersao(), "versao=\"2.00\"");
    // The text has two decimals whatever the number: 3 gives "3.00" and 3.1 gives "3.10".
    c.infCTe.versao = 3;
    EXPECT_EQ(c.infCTe.TextoVersao(), "versao=\"3.00\"");
    c.infCTe.versao = 3.1;
    EXPECT_EQ(c.infCTe.TextoVersao(), "versao=\"3.10\"");
    // AdicionaNovo returns a reference to the new item, whose nested lists start empty at both
    // levels.
    TInfNFCollectionItem& nf = c.infCTeNorm.infDoc.infNF.AdicionaNovo();
    EXPECT_TRUE(nf.infUnidTransp.empty());
    EXPECT_TRUE(nf.infUnidTransp.AdicionaNovo().infUnidCarga.empty());
}

}  // namespace
}  // namespace zx::fiscal::cte
