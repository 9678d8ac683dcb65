// The branches of the written normal content: the units of a document in their order, the
// CT-e OS's groups by modal and service, and the taker of a substitute CT-e.
#include <gtest/gtest.h>

#include <functional>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_teste.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte::ramos_teste {
namespace {

using namespace teste;

// Builds example documents, fills the branches of the normal content and compares the resulting
// XML with literal text, often cut out by a helper that returns the piece between two markers.
// Several fields that exclude each other are filled at once, with different keys, so the text
// shows which one the writer chose. The modal, the service, the CT-e type and the version are the
// switches under test. The tests on units and on the OS groups use layout 3.00, while the taker
// and the complement are tried in 2.00 as well.
class RamosNormalCTe : public teste::FusoEmpresaTest {};

// Returns the text from the first de through the first ate found from there on, both markers
// included. If either is missing the result is empty, so an exact comparison then fails with an
// empty string instead of reading outside the text. With "a<x>1</x>b", "<x>" and "</x>" the start
// is 1 and the end marker is at 5, giving "<x>1</x>".
std::string Entre(const std::string& x, const std::string& de, const std::string& ate) {
    size_t i = x.find(de);
    // A missing start is passed on as npos, so a single test below covers both markers.
    size_t f = i == std::string::npos ? i : x.find(ate, i);
    return f == std::string::npos ? std::string() : x.substr(i, f + ate.size() - i);
}

// Two transport units, the first carrying a cargo unit, then a cargo unit carried directly:
// each transport unit's cargo units stand before its apportioned quantity.
TEST_F(RamosNormalCTe, ADocumentsUnitsFollowTheirOrder) {
    auto c = CTeExemplo(1);
    // The units hang from the first NF-e of the example, which must therefore have at least one.
    TInfNFeCollectionItem& nfe = c->infCTeNorm.infDoc.infNFe[0];
    TinfUnidTranspCollectionItem& t1 = nfe.infUnidTransp.AdicionaNovo();
    t1.tpUnidTransp = utrRodoviarioReboque;
    t1.idUnidTransp = "ABC1D23";
    t1.lacUnidTransp.AdicionaNovo().nLacre = "L1";
    // This cargo unit sits inside the transport unit; the one named direta further down belongs to
    // the NF-e itself and must come after both transport units.
    TinfUnidCargaCollectionItem& dentro = t1.infUnidCarga.AdicionaNovo();
    dentro.tpUnidCarga = ucaULD;
    dentro.idUnidCarga = "ULD9";
    dentro.lacUnidCarga.AdicionaNovo().nLacre = "L2";
    dentro.qtdRat = 1.5;
    // Set before the second unit is added, so t1 is not used again once the list has grown. In the
    // text this 2.00 must follow the nested cargo unit with its own 1.50.
    t1.qtdRat = 2;
    // No seals, cargo or quantity are given here, and the expected text has no empty elements for
    // them.
    TinfUnidTranspCollectionItem& t2 = nfe.infUnidTransp.AdicionaNovo();
    t2.tpUnidTransp = utrRodoviarioTracao;
    t2.idUnidTransp = "XYZ9A87";
    TinfUnidCargaCollectionItem& direta = nfe.infUnidCarga.AdicionaNovo();
    direta.tpUnidCarga = ucaContainer;
    direta.idUnidCarga = "CONT1";
    TCTeW w(*c);
    ASSERT_TRUE(w.MontaXML()) << Alertas(w.Gerador);
    // An exact comparison up to the end of infNFe, so any extra element between or after the units
    // fails the test.
    EXPECT_EQ(Entre(w.Gerador.ArquivoFormatoXML, "<infUnidTransp>", "</infNFe>"),
              "<infUnidTransp><tpUnidTransp>2</tpUnidTransp><idUnidTransp>ABC1D23</idUnidTransp>"
              "<lacUnidTransp><nLacre>L1</nLacre></lacUnidTransp><infUnidCarga><tpUnidCarga>2"
              "</tpUnidCarga><idUnidCarga>ULD9</idUnidCarga><lacUnidCarga><nLacre>L2</nLacre>"
              "</lacUnidCarga><qtdRat>1.50</qtdRat></infUnidCarga><qtdRat>2.00</qtdRat>"
              "</infUnidTransp><infUnidTransp><tpUnidTransp>1</tpUnidTransp><idUnidTransp>"
              "XYZ9A87</idUnidTransp></infUnidTransp><infUnidCarga><tpUnidCarga>1</tpUnidCarga>"
              "<idUnidCarga>CONT1</idUnidCarga></infUnidCarga></infNFe>");
}

// A CT-e OS writes its service, referenced documents and insurance, then the road modal only
// for a road service other than cash transport, whose cancelled CT-e goes before the billing.
TEST_F(RamosNormalCTe, TheCteOsGroupsFollowItsModalAndService) {
    struct Caso {
        const char* nome;
        TdfeModalTransporte modal;
        TTipoServicoCTe servico;
        // An empty string stands for a document without a modal group.
        const char* conteudo;  // from </infDocRef> to </infCTeNorm>
    };
    const std::string canc = ChaveCTeExemplo(9);
    // The second row changes only the service and the third only the modal, so each shows by
    // itself what removes rodoOS.
    const Caso casos[] = {
        {"pessoas", mtRodoviario, tsTranspPessoas, "<infModal versaoModal=\"3.00\"><rodoOS>"},
        {"valores", mtRodoviario, tsTranspValores, ""},
        {"pessoas por via aerea", mtAereo, tsTranspPessoas, ""},
    };
    for (const Caso& k : casos) {
        auto c = CTeOSExemplo();
        c->ide.modal = k.modal;
        c->ide.tpServ = k.servico;
        // Filled in all three rows although only the cash transport may show it.
        c->infCTeNorm.refCTeCanc = canc;
        TinfDocRefCollectionItem& d = c->infCTeNorm.infDocRef.AdicionaNovo();
        // The letter and the hyphen must go: the number is expected as 123.
        d.nDoc = "N-123";
        d.dEmi = CodificaData(2024, 3, 10);
        c->infCTeNorm.seg.AdicionaNovo().respSeg = rsEmitente;
        c->infCTeNorm.cobr.fat.nFat = "F1";
        TCTeW w(*c);
        w.MontaXML();
        const std::string& x = w.Gerador.ArquivoFormatoXML;
        const std::string norm = Entre(x, "<infCTeNorm>", "</infCTeNorm>");
        // Position 0 means that the service is the first thing in the normal content; a missing
        // group would give npos and fail too.
        EXPECT_EQ(norm.find("<infCTeNorm><infServico>"), 0u) << k.nome << "\n" << norm;
        EXPECT_NE(norm.find("</infServico><infDocRef><nDoc>123</nDoc><dEmi>2024-03-10</dEmi>"
                            "</infDocRef><seg><respSeg>4</respSeg></seg>"),
                  std::string::npos)
            << k.nome << "\n" << norm;
        // Cutting at the end of the insurance leaves only the part that varies with modal and
        // service, which lets two of the rows be compared whole.
        const std::string depois = Entre(norm, "</seg>", "</infCTeNorm>");
        // Looks at the first character, so it is true when the row expects a modal group.
        if (*k.conteudo)
            EXPECT_EQ(depois.find(std::string("</seg>") + k.conteudo), 0u) << k.nome << "\n" << depois;
        else
            EXPECT_EQ(depois.find("infModal"), std::string::npos) << k.nome << "\n" << depois;
        const std::string cobr = "<cobr><fat><nFat>F1</nFat></fat></cobr></infCTeNorm>";
        // Three endings are possible after the insurance: the cancelled key and then the billing
        // for cash transport, the modal group and then the billing for people by road, and the
        // billing alone for people by air.
        if (k.servico == tsTranspValores)
            EXPECT_EQ(depois, "</seg><refCTeCanc>" + canc + "</refCTeCanc>" + cobr) << k.nome;
        else if (*k.conteudo)
            EXPECT_NE(depois.find("</infModal>" + cobr), std::string::npos) << k.nome << "\n" << depois;
        else
            EXPECT_EQ(depois, "</seg>" + cobr) << k.nome;
        if (k.servico != tsTranspValores)
            EXPECT_EQ(depois.find("refCTeCanc"), std::string::npos) << k.nome;
    }
}

// The substitute CT-e's taker: the ICMS taker's one document (an NF-e key, a paper invoice or a
// CT-e key), the annulling CT-e's key directly from 3.00 on, the non-ICMS group in 2.00; the
// change-of-taker flag only from 3.00 on.
TEST_F(RamosNormalCTe, TheSubstitutesTakerBranch) {
    // Four different keys, so that a field written in the wrong place shows up in the text.
    const std::string chCte = ChaveCTeExemplo(3), anu = ChaveCTeExemplo(4),
                      refCte = ChaveCTeExemplo(5), refNFe = ChaveNFeExemplo(6);
    struct Caso {
        const char* nome;
        double versao;
        std::function<void(TInfCteSub&)> ajusta;
        std::string depoisDaChave;  // the group's content after chCte
    };
    const Caso casos[] = {
        {"NF-e do tomador", 3.0,
         [&](TInfCteSub& s) {
             // Both an NF-e and a CT-e key are given, and the NF-e must win, since the group may
             // hold one document.
             s.tomaICMS.refNFe = refNFe;
             s.tomaICMS.refCte = refCte;
             s.indAlteraToma = iuzSim;
         },
         "<tomaICMS><refNFe>" + refNFe + "</refNFe></tomaICMS><indAlteraToma>1</indAlteraToma>"},
        {"nota de papel do tomador", 3.0,
         [&](TInfCteSub& s) {
             // The paper invoice is also given beside a CT-e key and takes precedence over it. Its
             // 14-digit number comes out under CNPJ.
             TRefNF& r = s.tomaICMS.refNF;
             r.CNPJCPF = "84226100000120";
             r.mod = "01";
             r.serie = 1;
             r.nro = 4567;
             r.valor = Currency(1500);
             r.dEmi = CodificaData(2024, 3, 1);
             s.tomaICMS.refCte = refCte;
         },
         "<tomaICMS><refNF><CNPJ>84226100000120</CNPJ><mod>01</mod><serie>1</serie><nro>4567"
         "</nro><valor>1500.00</valor><dEmi>2024-03-01</dEmi></refNF></tomaICMS>"},
        {"CT-e do tomador", 3.0, [&](TInfCteSub& s) { s.tomaICMS.refCte = refCte; },
         "<tomaICMS><refCte>" + refCte + "</refCte></tomaICMS>"},
        {"CT-e de anulacao em 3.00", 3.0,
         [&](TInfCteSub& s) {
             // The key that counts in 3.00 is the direct one; the key in tomaNaoICMS is a
             // different one and must not appear.
             s.refCteAnu = anu;
             s.tomaNaoICMS.refCteAnu = refCte;
         },
         "<refCteAnu>" + anu + "</refCteAnu>"},
        {"CT-e de anulacao em 2.00", 2.0,
         [&](TInfCteSub& s) {
             // The same two fields with their keys exchanged: 2.00 takes the one inside
             // tomaNaoICMS. The flag is set as well and must be left out in this version.
             s.tomaNaoICMS.refCteAnu = anu;
             s.refCteAnu = refCte;
             s.indAlteraToma = iuzSim;
         },
         "<tomaNaoICMS><refCteAnu>" + anu + "</refCteAnu></tomaNaoICMS>"},
    };
    for (const Caso& k : casos) {
        auto c = CTeExemplo();
        c->infCTe.versao = k.versao;
        // The substitute type is set in each row; the record filled below is what it should bring
        // into the text.
        c->ide.tpCTe = tcSubstituto;
        c->infCTeNorm.infCteSub.chCte = chCte;
        k.ajusta(c->infCTeNorm.infCteSub);
        TCTeW w(*c);
        w.MontaXML();
        const std::string& x = w.Gerador.ArquivoFormatoXML;
        // The fragment runs from the opening of infCteSub to the end of infCTeNorm, so it fixes
        // the full content of the group and its place as the last one.
        EXPECT_NE(x.find("<infCteSub><chCte>" + chCte + "</chCte>" + k.depoisDaChave +
                         "</infCteSub></infCTeNorm>"),
                  std::string::npos)
            << k.nome << "\n" << Entre(x, "<infCteSub>", "</infCteSub>");
    }
}

// A complement or an annulment holds its own group in place of the normal content; the
// complement's key is chave in 2.00.
TEST_F(RamosNormalCTe, ComplementAndAnnulmentReplaceTheNormalContent) {
    const std::string chave = ChaveCTeExemplo(7);
    for (double versao : {3.0, 2.0}) {
        auto c = CTeExemplo();
        c->infCTe.versao = versao;
        c->ide.tpCTe = tcComplemento;
        // Both records are filled from the start, so the CT-e type alone decides which of them is
        // written.
        c->infCteComp.chCTe = chave;
        c->infCteAnu.chCte = chave;
        TCTeW w(*c);
        w.MontaXML();
        // A copy, not a reference, because the variable is filled again from the second run below.
        std::string x = w.Gerador.ArquivoFormatoXML;
        // The exact comparison holds because versao comes from the literals 3.0 and 2.0.
        const std::string tag = versao == 2.0 ? "chave" : "chCTe";
        EXPECT_NE(x.find("</imp><infCteComp><" + tag + ">" + chave + "</" + tag +
                         "></infCteComp>"),
                  std::string::npos)
            << versao;
        EXPECT_EQ(x.find("infCTeNorm"), std::string::npos);
        EXPECT_EQ(x.find("infCteAnu"), std::string::npos);

        // The same document and writer go on to the annulment, so this run also shows that nothing
        // of the complement written before stays in the text. Its element is chCte in both
        // versions.
        c->ide.tpCTe = tcAnulacao;
        c->infCteAnu.dEmi = CodificaData(2024, 3, 14);
        w.MontaXML();
        x = w.Gerador.ArquivoFormatoXML;
        EXPECT_NE(x.find("</imp><infCteAnu><chCte>" + chave +
                         "</chCte><dEmi>2024-03-14</dEmi></infCteAnu>"),
                  std::string::npos)
            << versao;
        EXPECT_EQ(x.find("infCTeNorm"), std::string::npos);
        EXPECT_EQ(x.find("infCteComp"), std::string::npos);
    }
}

}  // namespace
}  // namespace zx::fiscal::cte::ramos_teste
