// The taker box of the CT-e event printout: which party of the CT-e it names, read from the PDF.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/layouts/cte/dacte_report.h"
#include "fiscal/xml/dfe_util.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;
using cte::TCTe;
using cte::TZxCTe;

// Addresses differ only in the street, so the street tells the parties apart, while the city, UF
// and CEP checks hold for any of them. The printed line joins street and number: "RUA DO
// REMETENTE" becomes "RUA DO REMETENTE, 10".
cte::TEndereco Endereco(const char* rua) {
    cte::TEndereco e;
    e.xLgr = rua;
    e.nro = "10";
    e.xBairro = "CENTRO";
    e.CEP = 80010000;
    e.xMun = "CURITIBA";
    e.UF = "PR";
    return e;
}

// A CT-e whose every party has a name of its own, so the box shows which one it took.
void Partes(TCTe& c) {
    // The sample lends only the issuer and the fields the access key is built from; every other
    // party is written by hand below.
    auto modelo = cte::CTeExemplo(1);
    c.infCTe.versao = 3.0;
    c.ide.mod = 57;
    c.ide.cUF = modelo->ide.cUF;
    c.ide.cCT = modelo->ide.cCT;
    c.ide.serie = modelo->ide.serie;
    c.ide.dhEmi = modelo->ide.dhEmi;
    c.ide.nCT = 321;
    c.emit = modelo->emit;
    // The names are matched as substrings later, so none may be contained in another.
    c.rem.xNome = "PARTE REMETENTE";
    c.rem.CNPJCPF = "11222333000181";
    c.rem.enderReme = Endereco("RUA DO REMETENTE");
    c.exped.xNome = "PARTE EXPEDIDOR";
    // Eleven digits, a CPF, while the other parties carry fourteen-digit CNPJs; the box must pick
    // the mask to match and print 529.982.247-25.
    c.exped.CNPJCPF = "52998224725";
    c.exped.enderExped = Endereco("RUA DO EXPEDIDOR");
    c.receb.xNome = "PARTE RECEBEDOR";
    c.receb.CNPJCPF = "11444777000161";
    c.receb.enderReceb = Endereco("RUA DO RECEBEDOR");
    c.dest.xNome = "PARTE DESTINATARIO";
    c.dest.CNPJCPF = "76543210000155";
    c.dest.enderDest = Endereco("RUA DO DESTINATARIO");
    // Filled for every model, so the model 57 cases also prove that this group is ignored there.
    c.toma.xNome = "PARTE TOMADOR OS";
    c.toma.CNPJCPF = "22333444000181";
    c.toma.enderToma = Endereco("RUA DO TOMADOR OS");
    // The model in the key is the literal 57. The test changes ide.mod afterwards, so the key
    // stays a model 57 key even in the 67 and 58 cases.
    const std::string chave = MontaChaveAcesso(c.ide.cUF, c.emit.CNPJ, 57, c.ide.serie, c.ide.nCT,
                                               1, c.ide.cCT, c.ide.dhEmi);
    c.infCTe.Id = "CTe" + chave;
    c.procCTe.cStat = 100;
}

// Each case prints one cancellation event for a CT-e holding all the parties, then requires the
// expected name in the PDF text and the absence of every other one.
TEST(DACTEEventoTomador, TheTakerBoxNamesThePartyTheCteMakesTaker) {
    struct Caso {
        const char* nome;
        int modelo;
        cte::TTomadorCTe toma03;
        const char* toma4;  // name of the "other" taker, or none
        // Null means that the box must name nobody; documento and rua are then null too and are
        // not read.
        const char* esperado;
        const char* documento;
        const char* rua;
    };
    // The last three cases leave the indicator at the recipient, so a recipient's name in the text
    // would show that the indicator was followed where it should not be.
    const Caso casos[] = {
        {"remetente", 57, cte::tmRemetente, nullptr, "PARTE REMETENTE", "11.222.333/0001-81",
         "RUA DO REMETENTE, 10"},
        {"expedidor com CPF", 57, cte::tmExpedidor, nullptr, "PARTE EXPEDIDOR", "529.982.247-25",
         "RUA DO EXPEDIDOR, 10"},
        {"recebedor", 57, cte::tmRecebedor, nullptr, "PARTE RECEBEDOR", "11.444.777/0001-61",
         "RUA DO RECEBEDOR, 10"},
        {"destinatário", 57, cte::tmDestinatario, nullptr, "PARTE DESTINATARIO",
         "76.543.210/0001-55", "RUA DO DESTINATARIO, 10"},
        // The "other" taker's group wins whatever the indicator says.
        {"toma4 com nome", 57, cte::tmDestinatario, "PARTE OUTRO TOMADOR", "PARTE OUTRO TOMADOR",
         "33.444.555/0001-81", "RUA DO OUTRO, 10"},
        {"CT-e OS", 67, cte::tmDestinatario, nullptr, "PARTE TOMADOR OS", "22.333.444/0001-81",
         "RUA DO TOMADOR OS, 10"},
        {"outro modelo: caixa vazia", 58, cte::tmDestinatario, nullptr, nullptr, nullptr, nullptr},
    };
    const char* const nomes[] = {"PARTE REMETENTE",  "PARTE EXPEDIDOR",     "PARTE RECEBEDOR",
                                 "PARTE DESTINATARIO", "PARTE OUTRO TOMADOR", "PARTE TOMADOR OS"};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QTemporaryDir dir;
        // Built anew for each case, so no taker or event carries over to the next. The component
        // is declared before the report that receives its address, and so outlives it.
        TZxCTe componente;
        TZxCTeDACTeRL dacte;
        dacte.DefineZxCTE(&componente);
        dacte.DefinePathPDF(dir.path());
        dacte.MostraStatus = false;
        TCTe& c = componente.Conhecimentos.Adiciona().CTe;
        Partes(c);
        // Has to follow Partes, which sets the model to 57.
        c.ide.mod = k.modelo;
        c.ide.toma03.toma = k.toma03;
        if (k.toma4 != nullptr) {
            c.ide.toma4.xNome = k.toma4;
            c.ide.toma4.CNPJCPF = "33444555000181";
            c.ide.toma4.enderToma = Endereco("RUA DO OUTRO");
        }
        // Drops the "CTe" prefix of the Id and leaves the digits of the key, which tie the event
        // to this CT-e.
        const std::string chave = SoDigitos(c.infCTe.Id);
        cte::TEventoCTeItem e;
        e.InfEvento.chCTe = chave;
        e.InfEvento.tpEvento = tevCancelamento;
        e.InfEvento.tpAmb = taProducao;
        e.InfEvento.nSeqEvento = 1;
        e.InfEvento.dhEvento = CodificaDataHora(2024, 3, 21, 10, 30, 0);
        // The closing "01" is nSeqEvento in two digits; change both together.
        e.InfEvento.Id = "ID" + e.InfEvento.ObtemTipoEventoTexto() + chave + "01";
        e.RetInfEvento.cStat = 135;
        e.RetInfEvento.xMotivo = "Evento registrado e vinculado a CT-e";
        componente.EventoCTe().Evento = {e};
        dacte.ImprimirEVENTOPDF();

        const QString texto = pdfText(dacte.ArquivoPDF()).simplified();
        // Proves that the box was printed at all; without it the absence checks below could pass
        // on a page lacking the box. A failure here ends the whole test, not just this case.
        ASSERT_TRUE(texto.contains(QStringLiteral("TOMADOR DO SERVIÇO"))) << texto.toStdString();
        for (const char* n : nomes) {
            // The null test comes first because comparing a std::string with a null pointer is
            // undefined.
            const bool deve = k.esperado != nullptr && std::string(n) == k.esperado;
            EXPECT_EQ(texto.contains(QString::fromLatin1(n)), deve) << n << "\n"
                                                                     << texto.toStdString();
        }
        if (k.esperado != nullptr) {
            EXPECT_TRUE(texto.contains(QString::fromLatin1(k.documento))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QString::fromLatin1(k.rua))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("CURITIBA - PR")));
            EXPECT_TRUE(texto.contains(QStringLiteral("80010-000")));
        } else {
            // All the party streets begin this way, so one check covers every address.
            EXPECT_FALSE(texto.contains(QStringLiteral("RUA DO ")));
        }
    }
}

}  // namespace
}  // namespace zx::fiscal
