// The DACTE component: its link to the CT-e component, the batch and PDF calls, and the CT-e
// event and voiding printouts.
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_mensagens.h"
#include "fiscal/layouts/cte/dacte_report.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;
using cte::TCTe;
using cte::TZxCTe;

// Prints CT-e, events and voidings through a TZxCTeDACTeRL linked to a TZxCTe, then reads the PDFs
// back to check their names, text, properties and bar code. CarregaCTe adds a numbered, authorised
// CT-e to the component and EventoCTe builds an event with its reply already filled in. The tests
// link the two components, set the PDF folder, load the data and then call the print methods
// without a CT-e, so what is printed comes from the linked component.
void CarregaCTe(TZxCTe& componente, int numero) {
    cte::Conhecimento& item = componente.Conhecimentos.Adiciona();
    auto modelo = cte::CTeExemplo(2);
    // A reference to the CT-e inside the component's list, so the assignments below fill the
    // loaded item itself.
    TCTe& c = item.CTe;
    // Only what the DACTE reads is copied from the sample.
    c.infCTe.versao = 3.0;
    c.ide.mod = 57;
    c.ide.cUF = modelo->ide.cUF;
    c.ide.cCT = modelo->ide.cCT;
    c.ide.CFOP = modelo->ide.CFOP;
    c.ide.natOp = modelo->ide.natOp;
    c.ide.serie = modelo->ide.serie;
    c.ide.dhEmi = modelo->ide.dhEmi;
    c.ide.nCT = numero;
    c.emit = modelo->emit;
    c.rem = modelo->rem;
    c.dest = modelo->dest;
    c.vPrest.vTPrest = Currency(100);
    c.vPrest.vRec = Currency(100);
    // The key is computed from the issuer, series, number, code and emission date, so those fields
    // must be assigned before this. Its digits later name the PDF.
    const std::string chave = MontaChaveAcesso(c.ide.cUF, c.emit.CNPJ, 57, c.ide.serie, numero, 1,
                                               c.ide.cCT, c.ide.dhEmi);
    c.infCTe.Id = "CTe" + chave;
    c.procCTe.cStat = 100;
}

// Either component can make or replace the link, and each must then see the same partner.
// Whichever is destroyed first must clear the other's pointer, or that pointer would dangle.
TEST(DACTEComponente, TheLinkRunsBothWaysAndEndsWithEitherSide) {
    TZxCTe componente;
    {
        TZxCTeDACTeRL dacte;
        dacte.DefineZxCTE(&componente);
        EXPECT_EQ(componente.DACTE(), &dacte);
        TZxCTeDACTeRL outro;
        // Replacing the partner from the component's side also has to release the old one: outro
        // now points to componente and dacte to none. The call from dacte below reverses this from
        // the other side.
        componente.DefineDACTE(&outro);
        EXPECT_EQ(outro.ZxCTE(), &componente);
        EXPECT_EQ(dacte.ZxCTE(), nullptr);
        dacte.DefineZxCTE(&componente);
        EXPECT_EQ(outro.ZxCTE(), nullptr);
    }
    // dacte was the linked one when the block ended, so this checks that its destruction cleared
    // the component's pointer.
    EXPECT_EQ(componente.DACTE(), nullptr);
    TZxCTeDACTeRL dacte;
    {
        TZxCTe passageiro;
        passageiro.DefineDACTE(&dacte);
        EXPECT_EQ(dacte.ZxCTE(), &passageiro);
    }
    EXPECT_EQ(dacte.ZxCTE(), nullptr);

    // A new CT-e takes its print type from the linked DACTE, which chooses none by itself.
    EXPECT_EQ(dacte.TipoDACTE, tiSemGeracao);
    dacte.TipoDACTE = tiPaisagem;
    dacte.DefineZxCTE(&componente);
    // The CT-e is added after TipoDACTE is set and the link is made, because the type is taken
    // when the item is created.
    EXPECT_EQ(componente.Conhecimentos.Adiciona().CTe.ide.tpImp, tiPaisagem);
}

// The six operations are called through member pointers with a null CT-e. Each must raise
// EZxDFeException with exactly its own name as the text.
TEST(DACTEComponente, TheLayoutFreeComponentRaisesWithTheOperationsName) {
    TZxCTeDACTEClass base;
    const std::pair<const char*, void (TZxCTeDACTEClass::*)(const TCTe*)> ops[] = {
        {"ImprimirDACTE", &TZxCTeDACTEClass::ImprimirDACTE},
        {"ImprimirDACTEPDF", &TZxCTeDACTEClass::ImprimirDACTEPDF},
        {"ImprimirEVENTO", &TZxCTeDACTEClass::ImprimirEVENTO},
        {"ImprimirEVENTOPDF", &TZxCTeDACTEClass::ImprimirEVENTOPDF},
        {"ImprimirINUTILIZACAO", &TZxCTeDACTEClass::ImprimirINUTILIZACAO},
        {"ImprimirINUTILIZACAOPDF", &TZxCTeDACTEClass::ImprimirINUTILIZACAOPDF}};
    for (const auto& [nome, op] : ops) {
        try {
            (base.*op)(nullptr);
            // Reached only when the call returned without raising; the name tells which of the six
            // it was.
            ADD_FAILURE() << nome;
        } catch (const EZxDFeException& e) {
            EXPECT_STREQ(e.what(), nome);
        }
    }
}

TEST(DACTEComponente, ThreeCTeMakeThreePdfsNamedByKeyAndOneJobNumberedFromOneEach) {
    QTemporaryDir dir;
    TZxCTe componente;
    TZxCTeDACTeRL dacte;
    dacte.DefineZxCTE(&componente);
    dacte.DefinePathPDF(dir.path());
    dacte.MostraStatus = false;
    for (int n : {501, 502, 503}) {
        CarregaCTe(componente, n);
    }
    // Makes one PDF for each loaded CT-e and stores its path in that item's NomeArqPDF.
    componente.Conhecimentos.ImprimeDACTEPDF();
    for (size_t i = 0; i < 3; ++i) {
        const cte::Conhecimento& item = componente.Conhecimentos.ObtemItem(i);
        const QString pdf = QString::fromStdString(item.NomeArqPDF);
        EXPECT_EQ(pdf, dir.path() + u'/' + QString::fromStdString(SoDigitos(item.CTe.infCTe.Id)) +
                           QStringLiteral("-cte.pdf"));
        EXPECT_TRUE(QFileInfo::exists(pdf));
        // The loop index gives the last digit of the number: i = 0 is CT-e 501, shown as
        // 000.000.501.
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")),
                  QStringLiteral("DACTE - Conhecimento nº 000.000.50") + QString::number(i + 1));
        EXPECT_TRUE(pdfInfo(pdf, QStringLiteral("Keywords"))
                        .startsWith(QStringLiteral("Número:000.000.50") + QString::number(i + 1) +
                                    QStringLiteral("; Data de emissão: 15/03/2024; Destinatário: ")));
    }
    // The DACTE keeps only the path of the last PDF made, here that of CT-e 503.
    EXPECT_EQ(dacte.ArquivoPDF().toStdString(), componente.Conhecimentos.ObtemItem(2).NomeArqPDF);

    // Printed as one job (to a file through the print dialog): each CT-e is page 1 of 1.
    const auto anterior = TDFeReportFortes::DialogoImpressao;
    int dialogos = 0;
    const QString job = dir.filePath(QStringLiteral("job.pdf"));
    TDFeReportFortes::DialogoImpressao = [&](report::PrintOptions& o) {
        ++dialogos;
        o.outputFile = job;
        return true;
    };
    dacte.MostraPreview = false;
    dacte.MostraSetup = true;
    componente.Conhecimentos.ImprimeDACTE();
    // One dialog for three CT-e shows that they went out as a single job. The file has three
    // pages, and "1/1" three times shows that numbering restarts at each CT-e instead of running
    // 1/3, 2/3, 3/3.
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(pdfInfo(job, QStringLiteral("Pages")).toInt(), 3);
    EXPECT_EQ(pdfText(job).count(QStringLiteral("1/1")), 3);

    // Nothing loaded: nothing printed, not an empty job.
    componente.Conhecimentos.Clear();
    dacte.ImprimirDACTE();
    // The count stays at 1 because an empty list ends the call before the dialog is asked for.
    EXPECT_EQ(dialogos, 1);
    TDFeReportFortes::DialogoImpressao = anterior;
}

// Fills what all event types share; the caller adds the detEvento fields of its type. The Id ends
// in a two-digit sequence made with a fixed "0", so seq must be from 1 to 9: 2 gives "02", but 10
// would give "010".
cte::TEventoCTeItem EventoCTe(const std::string& chave, TdfeTipoEvento tipo, int seq) {
    cte::TEventoCTeItem e;
    e.InfEvento.chCTe = chave;
    e.InfEvento.tpEvento = tipo;
    e.InfEvento.tpAmb = taProducao;
    e.InfEvento.nSeqEvento = seq;
    e.InfEvento.dhEvento = CodificaDataHora(2024, 3, 21, 10, 30, 0);
    e.InfEvento.Id = "ID" + e.InfEvento.ObtemTipoEventoTexto() + chave + "0" + std::to_string(seq);
    e.RetInfEvento.cStat = 135;
    e.RetInfEvento.xMotivo = "Evento registrado e vinculado a CT-e";
    e.RetInfEvento.nProt = "135240000099999";
    e.RetInfEvento.dhRegEvento = CodificaDataHora(2024, 3, 21, 10, 30, 5);
    return e;
}

TEST(DACTEComponente, EachEventPrintsOnItsOwnFormWithItsCTe) {
    QTemporaryDir dir;
    TZxCTe componente;
    TZxCTeDACTeRL dacte;
    dacte.DefineZxCTE(&componente);
    dacte.DefinePathPDF(dir.path());
    dacte.MostraStatus = false;
    CarregaCTe(componente, 777);
    const TCTe& c = componente.Conhecimentos.ObtemItem(0).CTe;
    const std::string chave = SoDigitos(c.infCTe.Id);

    // A reference to the component's own event list. The events are built as locals and copied in
    // by the assignment below, so they must be complete by then.
    auto& lote = componente.EventoCTe().Evento;
    auto cce = EventoCTe(chave, tevCCe, 1);
    for (int i = 1; i <= 3; ++i) {
        cce.InfEvento.detEvento.infCorrecao.push_back(
            {"ide", "campo" + std::to_string(i), "valor novo " + std::to_string(i), i});
    }
    auto canc = EventoCTe(chave, tevCancelamento, 1);
    canc.InfEvento.detEvento.nProt = "135240000012345";
    canc.InfEvento.detEvento.xJust = "ERRO NA EMISSAO DO CONHECIMENTO";
    auto epec = EventoCTe(chave, tevEPEC, 1);
    epec.InfEvento.detEvento.xJust = "FALHA NA SEFAZ";
    // The amounts are expected with a decimal comma, two places and no thousands separator: 1234.5
    // prints as 1234,50.
    epec.InfEvento.detEvento.vICMS = Currency(1234.5);
    epec.InfEvento.detEvento.vTPrest = Currency(12345.67);
    epec.InfEvento.detEvento.UFIni = "SP";
    epec.InfEvento.detEvento.UFFim = "PR";
    auto desacordo = EventoCTe(chave, tevPrestDesacordo, 1);
    desacordo.InfEvento.detEvento.xObs = "SERVICO NAO PRESTADO CONFORME CONTRATADO";
    // Another type, of another CT-e: its own title, no CT-e boxes.
    auto outro = EventoCTe(std::string(44, '3'), tevRegistroPassagem, 2);
    // The test environment is what the last case looks for, through the notice that the printout
    // has no fiscal value.
    outro.InfEvento.tpAmb = taHomologacao;
    lote = {cce, canc, epec, desacordo, outro};
    dacte.ImprimirEVENTOPDF();

    // For the event at index i of lote, tem lists texts its PDF must hold and naoTem texts that
    // belong to other forms or to the CT-e boxes.
    struct Caso {
        size_t i;
        std::vector<const char*> tem, naoTem;
    } casos[] = {
        {0,
         {"CARTA DE CORREÇÃO ELETRÔNICA", "CONDIÇÕES DE USO", "campo1", "campo2", "campo3",
          "valor novo 3", "III - a data de emissão ou de saída.", "TOMADOR DO SERVIÇO",
          "CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e", "000.000.777",
          "135 - Evento registrado"},
         {}},
        {1,
         {"CANCELAMENTO", "Protocolo do CTe Cancelado: 135240000012345",
          "Motivo do Cancelamento : ERRO NA EMISSAO"},
         {"CARTA DE CORREÇÃO"}},
        {2,
         {"EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC", "Valor do ICMS : 1234,50",
          "Valor da Prestação : 12345,67", "UF de inicio/fim da prestação: SP / PR"},
         {}},
        {3, {"PRESTAÇÃO DE SERVIÇO EM DESACORDO", "JUSTIFICATIVA", "SERVICO NAO PRESTADO"}, {}},
        {4,
         {"AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL", "HOMOLOGAÇÃO - SEM VALOR FISCAL"},
         {"CARTA DE CORREÇÃO", "TOMADOR DO SERVIÇO", "CONDIÇÕES DE USO"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.i);
        const auto& ev = lote[k.i];
        // The file is named by the digits of the event's Id. The first four events share key and
        // sequence, so only the type code in the Id keeps their files apart.
        const QString pdf = dir.filePath(QString::fromStdString(SoDigitos(ev.InfEvento.Id)) +
                                         QStringLiteral("-procEventoCTe.pdf"));
        ASSERT_TRUE(QFileInfo::exists(pdf));
        // simplified() turns each run of spaces and line breaks into one space, so a phrase that
        // the form wraps can still be found.
        const QString texto = pdfText(pdf).simplified();
        for (const char* t : k.tem) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
        }
        for (const char* t : k.naoTem) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t;
        }
    }
    const QString primeiro = dir.filePath(QString::fromStdString(SoDigitos(cce.InfEvento.Id)) +
                                          QStringLiteral("-procEventoCTe.pdf"));
    // An event's PDF is titled with the number of its CT-e, and its bar code carries the CT-e's
    // key, not the event's Id.
    EXPECT_EQ(pdfInfo(primeiro, QStringLiteral("Title")),
              QStringLiteral("DACTE - Conhecimento nº 000.000.777"));
    EXPECT_TRUE(CodigosNaPagina(primeiro, 1, 300)
                    .contains(QStringLiteral("CODE-128:") + QString::fromStdString(chave)));
    // Events print in list order, so the path kept is that of the last one, outro.
    EXPECT_EQ(dacte.ArquivoPDF(),
              dir.filePath(QString::fromStdString(SoDigitos(outro.InfEvento.Id)) +
                           QStringLiteral("-procEventoCTe.pdf")));
}

TEST(DACTEComponente, TheVoidingPdfIsNamedByTheIdentifiersDigitsOnly) {
    QTemporaryDir dir;
    TZxCTe componente;
    TZxCTeDACTeRL dacte;
    dacte.DefineZxCTE(&componente);
    dacte.DefinePathPDF(dir.path());
    dacte.MostraStatus = false;
    cte::TinutCTe& inut = componente.InutCTe();
    inut.tpAmb = taProducao;
    // The authority's reply supplies the status and the range on the form: 102 and its reason
    // print joined by a dash, and 10 and 20 as "10 a 20".
    cte::TRetInutCTe& r = inut.retInutCTe;
    r.cStat = 102;
    r.xMotivo = "Inutilizacao de numero homologado";
    r.xJust = "FAIXA PULADA POR ERRO DO SISTEMA EMISSOR";
    r.cUF = 35;
    r.ano = 24;
    r.mod = 57;
    r.serie = 1;
    r.nCTIni = 10;
    r.nCTFin = 20;
    r.nProt = "135240000055555";
    const std::string digitos(41, '7');
    // All three identifiers must give the same file name, the 41 sevens. The prefix in either
    // case, the "../" and the ".x" are dropped, so the PDF stays directly in the chosen folder.
    for (const std::string& id : {"ID" + digitos, "id" + digitos, "ID../" + digitos + ".x"}) {
        SCOPED_TRACE(id);
        inut.Id = id;
        dacte.ImprimirINUTILIZACAOPDF();
        const QString esperado =
            dir.path() + u'/' + QString::fromStdString(digitos) + QStringLiteral("-procInutCTe.pdf");
        EXPECT_EQ(dacte.ArquivoPDF(), esperado);
        ASSERT_TRUE(QFileInfo::exists(esperado));
        const QString texto = pdfText(esperado).simplified();
        for (const char* t : {"INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E", "10 a 20",
                              "102 - Inutilizacao de numero homologado", "FAIXA PULADA",
                              "PRODUÇÃO"}) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
        }
        // Every round expects the same path, so the file is removed; otherwise the next round's
        // existence check could pass on this round's PDF.
        QFile::remove(esperado);
    }
}

}  // namespace
}  // namespace zx::fiscal
