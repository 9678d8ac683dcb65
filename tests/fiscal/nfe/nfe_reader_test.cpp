/*
 * Checks the NF-e reader against the writer and against stored documents. Example models are
 * written, read into a fresh model and written again, while files as other software writes them
 * are compared value by value and broken ones must be refused with an exact message. A reading
 * always takes the same order: bind a reader to a model, give it the text, then call LeXML, which
 * fills that model. Most cases are table rows whose function turns part of the model into text, so
 * a new case is a new row. The tests share one program-wide time-zone setting, which the fixture
 * class sets before and after each.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/leitor.h"

namespace zx::fiscal {
namespace {

// Ends in a slash so that callers can append a file name or a subfolder such as quebrados/
// directly.
std::string PastaFixtures() {
    const char* dir = std::getenv("ZX_SOURCE_DIR");
    return std::string(dir ? dir : ".") + "/tests/fixtures/nfe/";
}

// Takes a full path. An unreadable file and an empty one both give an empty string, which the
// table tests rule out before parsing.
std::string LeArquivo(const std::string& nome) {
    QFile f(QString::fromStdString(nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// The signature tag is asked for on every write, so a first and a second writing differ only
// through what the reading did to the model.
std::string Escreve(TNFe& nfe) {
    TNFeW w(nfe);
    w.Opcoes.GerarTagAssinatura = taSempre;
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

// The model lives on the heap because it must outlive the reader that fills it. Alerts are dropped
// with the reader, and a refused text throws out of here, failing the calling test.
std::unique_ptr<TNFe> Le(const std::string& xml) {
    auto nfe = std::make_unique<TNFe>();
    TNFeR r(*nfe);
    r.Leitor.AtribuiArquivo(xml);
    r.LeXML();
    return nfe;
}

// Offsets must not follow the machine's own zone, or the written texts would vary from one machine
// to another; the mode is program-wide, hence the reset afterwards.
class LeituraNFe : public ::testing::Test {
protected:
    void SetUp() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
    void TearDown() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema); }
};

TEST_F(LeituraNFe, EveryDocumentOfTheTableWrittenReadAndWrittenAgainGivesTheSameBytes) {
    for (double versao : {4.0, 3.1, 2.0}) {
        for (const CasoExemplo& caso : CasosExemplo()) {
            SCOPED_TRACE(std::string(caso.nome) + " / " + std::to_string(versao));
            auto nfe = NFeExemplo();
            caso.ajusta(*nfe);
            // Model 65, the NFC-e, has no 2.00 layout, so those examples are left out of that
            // round.
            if (versao < 3 && nfe->ide.mod == 65)
                continue;
            // Comes after the case's own changes, so that what the case added is adapted to the
            // layout as well.
            AdaptaLayout(*nfe, versao);
            std::string primeiro = Escreve(*nfe);
            auto lido = Le(primeiro);
            std::string segundo = Escreve(*lido);
            // Comparing bytes catches a field the reader drops, alters or moves, as long as the
            // writer emits it; a value the writer leaves out is beyond this test.
            EXPECT_EQ(primeiro, segundo);
        }
    }
}

// Items and totals are found among the tags: markup-like text in a comment or a CDATA section
// inside an item neither ends the item section nor starts an item.
TEST_F(LeituraNFe, MarkupInCommentsAndCdataDoesNotCutTheItems) {
    // Each text holds what a plain search for the end of the items would stop at, the start of the
    // totals and the end of an item; the first also holds a false start of an item 9.
    static const char* const kTextos[] = {
        "<!-- <total> <det nItem=\"9\"> </det> -->",
        "<![CDATA[<total></det>]]>",
    };
    auto nfe = NFeExemplo(2);
    const std::string original = Escreve(*nfe);
    for (const char* texto : kTextos) {
        SCOPED_TRACE(texto);
        std::string xml = original;
        const size_t prod = xml.find("<prod>");
        ASSERT_NE(prod, std::string::npos);
        // 6 is the length of the prod tag, so the text lands just inside the first item's product
        // group, between tags and outside any field.
        xml.insert(prod + 6, texto);
        auto lido = Le(xml);
        ASSERT_EQ(lido->det.Count(), 2u);
        // The inserted text belongs to no field, so the rewritten document must equal the one from
        // before the insertion.
        EXPECT_EQ(Escreve(*lido), original);
    }
}

// The readings the layout rules add to the plain tag-to-field ones, each from a document of the
// example table with its written text edited.
struct Troca {
    const char* trecho;
    const char* por;
};

struct LeituraRegra {
    const char* nome;
    const char* caso;  // the example table's document
    std::vector<Troca> trocas;
    // A plain function pointer, which lambdas without captures convert to, so a row carries its
    // own way of reading the value.
    std::string (*valor)(const TNFe&);
    const char* esperado;
};

// An IPI group with just its cEnq, put where the schema expects IPI, after ICMS; without either
// inner group the document gives no CST for it.
const Troca kIPISemGrupo = {"</ICMS>", "</ICMS><IPI><cEnq>999</cEnq></IPI>"};

// A cNF of eight zeros must read as -2 and not as 0, which keeps a code written as zero apart from
// one not filled in. The QR code row edits nothing and checks that the value starts with the
// address itself, without the CDATA opening; 15 characters are enough for that.
const LeituraRegra kRegras[] = {
    {"código numérico zero fica marcado para não ser sorteado",
     "CST 00",
     {{"<cNF>12345678</cNF>", "<cNF>00000000</cNF>"}},
     [](const TNFe& n) { return std::to_string(n.ide.cNF); },
     "-2"},
    {"IPI sem IPITrib nem IPINT numa saída",
     "CST 00",
     {kIPISemGrupo},
     [](const TNFe& n) { return std::string(CSTIPIParaTexto(n.det[0].imposto.IPI.CST)); },
     "03"},
    {"IPI sem IPITrib nem IPINT numa entrada",
     "CST 00",
     {kIPISemGrupo, {"<tpNF>1</tpNF>", "<tpNF>0</tpNF>"}},
     [](const TNFe& n) { return std::string(CSTIPIParaTexto(n.det[0].imposto.IPI.CST)); },
     "53"},
    {"UF de consumo do combustível nos dois registros",
     "combustível com encerrante e CIDE",
     {{"<UFCons>SP</UFCons>", "<UFCons>RJ</UFCons>"}},
     [](const TNFe& n) {
         // One tag fills two places in the model. RJ replaces the example's SP, so both halves
         // must come from the text read.
         return n.det[0].prod.comb.UFcons + "/" + n.det[0].prod.comb.ICMSCons.UFcons;
     },
     "RJ/RJ"},
    {"QR code sem a seção CDATA",
     "NFC-e sem destinatário",
     {},
     [](const TNFe& n) { return n.infNFeSupl.qrCode.substr(0, 15); },
     "https://www.hom"},
};

TEST_F(LeituraNFe, LayoutRulesFillWhatTheTagsAloneDoNot) {
    for (const LeituraRegra& r : kRegras) {
        SCOPED_TRACE(r.nome);
        auto nfe = NFeExemplo();
        // The row's document is found by name in the example table; a name that matches no entry
        // leaves the base example unchanged.
        for (const CasoExemplo& c : CasosExemplo())
            if (std::string(c.nome) == r.caso)
                c.ajusta(*nfe);
        std::string xml = Escreve(*nfe);
        // The edits apply in order, each to the first occurrence in the text left by the one
        // before. An IPI put after the first closing ICMS tag therefore falls in item 0, the one
        // the rows look at.
        for (const Troca& t : r.trocas) {
            const size_t p = xml.find(t.trecho);
            ASSERT_NE(p, std::string::npos) << t.trecho;
            xml.replace(p, std::strlen(t.trecho), t.por);
        }
        // The temporary model lasts until the whole expression ends, long enough for the row's
        // function to take its text from it.
        EXPECT_EQ(r.valor(*Le(xml)), r.esperado);
    }
}

// Documents written as other software writes them: namespaces, nfeProc, pretty-printed and
// compact, attributes in another order and with either quote mark.
struct CampoEsperado {
    // The campo text only labels the trace; what is read is decided by the row's function.
    const char* arquivo;
    const char* campo;
    std::string (*valor)(const TNFe&);
    const char* esperado;
};

// Four fixed decimals let amounts be compared as text: 2501 gives 2501.0000.
std::string M(Currency c) {
    return c.Formata(4);
}
// The text has no offset, so the rows check the clock time as the document states it.
std::string DH(TDateTime d) {
    return FormataDataHoraXML(d);
}

// Several values are joined with slashes so that one row covers related fields, and a code left
// unset shows as nothing between two slashes. Escapes are undone one level only, which is why
// infCpl is expected to hold real angle brackets and also a literal entity.
const CampoEsperado kCampos[] = {
    {"nfeproc_400_identado.xml", "Id", [](const TNFe& n) { return n.infNFe.Id; },
     "NFe41240376543210000155550020000045671876543216"},
    {"nfeproc_400_identado.xml", "versao",
     [](const TNFe& n) { return std::to_string(n.infNFe.versao); }, "4.000000"},
    {"nfeproc_400_identado.xml", "cNF", [](const TNFe& n) { return std::to_string(n.ide.cNF); },
     "87654321"},
    {"nfeproc_400_identado.xml", "dhEmi", [](const TNFe& n) { return DH(n.ide.dhEmi); },
     "2024-03-20T08:15:00"},
    {"nfeproc_400_identado.xml", "idDest",
     [](const TNFe& n) { return std::string(LocalDestinoParaTexto(n.ide.idDest)); }, "2"},
    {"nfeproc_400_identado.xml", "emit CNPJ", [](const TNFe& n) { return n.emit.CNPJouCPF; },
     "76543210000155"},
    {"nfeproc_400_identado.xml", "enderEmit cPais default",
     [](const TNFe& n) { return std::to_string(n.emit.enderEmit.cPais) + n.emit.enderEmit.xPais; },
     "1058BRASIL"},
    {"nfeproc_400_identado.xml", "dest xNome", [](const TNFe& n) { return n.dest.xNome; },
     "LOJA DE DECORACAO & CIA LTDA"},
    {"nfeproc_400_identado.xml", "itens",
     [](const TNFe& n) { return std::to_string(n.det.Count()); }, "2"},
    {"nfeproc_400_identado.xml", "item 1 com aspas simples",
     [](const TNFe& n) { return n.det[0].prod.cProd + "/" + M(n.det[0].prod.vProd); },
     "MES-001/2501.0000"},
    {"nfeproc_400_identado.xml", "vUnCom",
     [](const TNFe& n) { return FormataDouble(n.det[0].prod.vUnCom, 4); }, "1250.5000"},
    {"nfeproc_400_identado.xml", "infAdProd", [](const TNFe& n) { return n.det[0].infAdProd; },
     "Madeira de reflorestamento"},
    {"nfeproc_400_identado.xml", "IPI tributado",
     [](const TNFe& n) {
         return std::string(CSTIPIParaTexto(n.det[0].imposto.IPI.CST)) + "/" +
                M(n.det[0].imposto.IPI.vIPI);
     },
     "50/125.0500"},
    {"nfeproc_400_identado.xml", "item 2 CST 20 e IPINT",
     [](const TNFe& n) {
         // Item 1 has its IPI in the taxed group and item 2 in the untaxed one; both end up in the
         // same CST field, here 53.
         return std::string(CSTICMSParaTexto(n.det[1].imposto.ICMS.CST)) + "/" +
                M(n.det[1].imposto.ICMS.pRedBC) + "/" +
                std::string(CSTIPIParaTexto(n.det[1].imposto.IPI.CST));
     },
     "20/20.0000/53"},
    {"nfeproc_400_identado.xml", "vNF", [](const TNFe& n) { return M(n.total.ICMSTot.vNF); },
     "4546.0500"},
    {"nfeproc_400_identado.xml", "volume",
     [](const TNFe& n) {
         return std::to_string(n.transp.vol[0].qVol) + "/" + M(n.transp.vol[0].pesoL);
     },
     "8/180.5000"},
    {"nfeproc_400_identado.xml", "duplicatas",
     [](const TNFe& n) {
         // Reading the due date of the second instalment shows that the instalments keep their
         // order.
         return std::to_string(n.cobr.dup.Count()) + "/" + FormataDataXML(n.cobr.dup[1].dVenc);
     },
     "2/2024-05-20"},
    {"nfeproc_400_identado.xml", "pagamento",
     [](const TNFe& n) {
         // In layout 4.00 the payment indicator belongs to each payment, so it is read from pag[0]
         // and not from ide.
         return std::to_string(n.pag.Count()) + "/" +
                std::string(FormaPagamentoParaTexto(n.pag[0].tPag)) + "/" +
                std::string(IndicadorPagamentoParaTexto(n.pag[0].indPag));
     },
     "1/15/1"},
    {"nfeproc_400_identado.xml", "texto com marcação escapada",
     [](const TNFe& n) { return n.infAdic.infCpl; }, "Pedido <B>123</B> - use &lt; para menor"},
    {"nfeproc_400_identado.xml", "obsCont com aspas simples",
     [](const TNFe& n) { return n.infAdic.obsCont[0].xCampo + "=" + n.infAdic.obsCont[0].xTexto; },
     "Vendedor=MARIA"},
    {"nfeproc_400_identado.xml", "assinatura",
     [](const TNFe& n) { return n.signature.URI + " " + n.signature.SignatureValue; },
     "#NFe41240376543210000155550020000045671876543216 ZmFrZXNpZ25hdHVyZQ=="},
    {"nfeproc_400_identado.xml", "protocolo",
     [](const TNFe& n) {
         return n.procNFe.nProt + "/" + std::to_string(n.procNFe.cStat) + "/" +
                DH(n.procNFe.dhRecbto);
     },
     "141240000098765/100/2024-03-20T08:16:42"},
    {"nfce_310_compacta.xml", "versao",
     [](const TNFe& n) { return FormataDouble(n.infNFe.versao, 2); }, "3.10"},
    {"nfce_310_compacta.xml", "mod e indPag",
     [](const TNFe& n) {
         // In layout 3.10 the indicator stands in ide instead.
         return std::to_string(n.ide.mod) + "/" +
                std::string(IndicadorPagamentoParaTexto(n.ide.indPag));
     },
     "65/0"},
    {"nfce_310_compacta.xml", "sem destinatário",
     [](const TNFe& n) { return std::string(IndicadorIEDestinatarioParaTexto(n.dest.indIEDest)); },
     "9"},
    {"nfce_310_compacta.xml", "Simples Nacional",
     [](const TNFe& n) {
         // A Simples Nacional item carries a CSOSN and no CST, so the 00 is the CST field's
         // default and not something the document says.
         return std::string(CSOSNParaTexto(n.det[0].imposto.ICMS.CSOSN)) + "/" +
                std::string(CSTICMSParaTexto(n.det[0].imposto.ICMS.CST));
     },
     "102/00"},
    {"nfce_310_compacta.xml", "GTIN vazio",
     [](const TNFe& n) { return "[" + n.det[0].prod.cEAN + "]"; }, "[]"},
    {"nfce_310_compacta.xml", "dois pag em 3.10",
     [](const TNFe& n) {
         // Expected 2//02/2.9000: two payments, no indicator in the second since 3.10 keeps it in
         // ide, card brand 02, and 2.90 paid.
         return std::to_string(n.pag.Count()) + "/" +
                std::string(IndicadorPagamentoParaTexto(n.pag[1].indPag)) + "/" +
                std::string(BandeiraOperadoraParaTexto(n.pag[1].tBand)) + "/" + M(n.pag[1].vPag);
     },
     "2//02/2.9000"},
    {"nfce_310_compacta.xml", "sem protocolo", [](const TNFe& n) { return n.procNFe.nProt; }, ""},
};

TEST_F(LeituraNFe, DocumentsOfOtherSoftwareAreReadFieldByField) {
    for (const CampoEsperado& c : kCampos) {
        SCOPED_TRACE(std::string(c.arquivo) + ": " + c.campo);
        // The file is read and parsed again for each row, so no row depends on what another did.
        std::string xml = LeArquivo(PastaFixtures() + c.arquivo);
        ASSERT_FALSE(xml.empty());
        auto nfe = Le(xml);
        EXPECT_EQ(c.valor(*nfe), c.esperado);
    }
}

// Broken and hostile inputs: each is refused with the reason, leaving the model untouched, or
// read safely.
struct EntradaQuebrada {
    const char* arquivo;
    const char* erro;  // empty: read safely
};

// Messages are compared whole, so changing a word in the reader means changing it here too. The
// invalid date is well formed but names 30 February, which shows that the calendar is checked and
// not only the format. The last two rows must be read without an error.
const EntradaQuebrada kQuebrados[] = {
    {"truncado.xml", "XML mal formado: fim inesperado do documento"},
    {"raiz_errada.xml", "O documento não é uma NF-e: elemento raiz <CTe>"},
    {"namespace_errado.xml", "O documento não está no namespace da NF-e: http://example.com/nfe"},
    {"bilhao_de_risadas.xml", "XML com declaração DOCTYPE ou ENTITY não é aceito"},
    {"tag_sem_fim.xml", "XML mal formado: </ide> não fecha <nNF>"},
    {"sem_id.xml", "Não encontrei o atributo: Id"},
    {"data_invalida.xml", "'2015-02-30T19:45:10-03:00' não é uma data válida (tag <dhEmi>)"},
    {"texto_com_marcacao.xml", ""},
    {"campo_enorme.xml", ""},
};

TEST_F(LeituraNFe, BrokenInputsAreRefusedWithTheReasonAndLeaveTheModelAsItWas) {
    for (const EntradaQuebrada& q : kQuebrados) {
        SCOPED_TRACE(q.arquivo);
        std::string xml = LeArquivo(PastaFixtures() + "quebrados/" + q.arquivo);
        ASSERT_FALSE(xml.empty());
        // The model starts out filled, so a reader that stored fields before finding the error
        // would overwrite something that can be checked.
        auto nfe = NFeExemplo();
        TNFeR r(*nfe);
        r.Leitor.AtribuiArquivo(xml);
        std::string erro;
        try {
            r.LeXML();
        } catch (const EZxDFeException& e) {
            // An empty erro means that LeXML returned normally; a refusal where none is expected
            // thus fails the comparison below and shows its reason.
            erro = e.what();
        }
        EXPECT_EQ(erro, q.erro);
        // Asked only of refused documents, since those that are read replace the example's values.
        if (*q.erro) {
            EXPECT_EQ(nfe->emit.xNome, "ZENTORIX COMERCIO DE ROUPAS LTDA") << "nothing half-read";
        }
    }
    // Read safely: escaped markup stays text and does not open tags.
    auto marcado = Le(LeArquivo(PastaFixtures() + "quebrados/texto_com_marcacao.xml"));
    // The escaped text imitates the end of natOp and a cUF of 99; it must stay inside the field,
    // while the real cUF still reads 35.
    EXPECT_EQ(marcado->ide.natOp, "VENDA </natOp><cUF>99</cUF>");
    EXPECT_EQ(marcado->ide.cUF, 35);
    auto enorme = Le(LeArquivo(PastaFixtures() + "quebrados/campo_enorme.xml"));
    // The long name must arrive uncut, and the value checked next shows that the other fields of
    // the item are still read correctly.
    EXPECT_EQ(enorme->det[0].prod.xProd.size(), 200000u);
    EXPECT_EQ(enorme->det[0].prod.vProd, Currency(22.9));
}

TEST_F(LeituraNFe, ADocumentAboveTheSizeBoundIsRefused) {
    std::string xml = Escreve(*NFeExemplo());
    // The padding is blank space between tags, so the document stays well formed and its size is
    // what is wrong with it. The padding alone equals the bound, and the document's own text takes
    // the total above it.
    xml.insert(xml.find("</infNFe>"), std::string(kTamanhoMaximoXML, ' '));
    auto nfe = NFeExemplo();
    TNFeR r(*nfe);
    // Moved, since the text is large and not needed here again.
    r.Leitor.AtribuiArquivo(std::move(xml));
    EXPECT_THROW(r.LeXML(), EZxDFeException);
}

}  // namespace
}  // namespace zx::fiscal
