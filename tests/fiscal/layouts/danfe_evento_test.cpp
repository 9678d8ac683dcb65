/*
 * Prints NF-e events and a voided range of numbers to PDFs in a temporary folder, then reads back
 * their text, properties, barcodes and pixels. The tests build the records in memory, give the
 * report plain pointers to them, call one print method and take the resulting path from
 * ArquivoPDF. The records must therefore live until the call returns. Events find their document
 * by its key among the notes given to the report; when none matches, the page is printed without
 * the parties. Several events make several files, whose paths come back in one text separated by
 * line breaks.
 */
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/layouts/danfe_evento.h"
#include "fiscal/layouts/danfe_report.h"
#include "fiscal/xml/dfe_util.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;

// Fills what all events share, with registration status 135 and environment 1; the caller adds the
// correction or the justification. The Id is passed whole because its digits name the PDF.
TEventoNFeImpresso Evento(const std::string& chave, const char* tipo, const std::string& id) {
    TEventoNFeImpresso e;
    e.infEvento.Id = id;
    e.infEvento.chNFe = chave;
    e.infEvento.tpEvento = tipo;
    e.infEvento.tpAmb = 1;
    e.infEvento.dhEvento = CodificaDataHora(2024, 3, 21, 10, 30, 0);
    e.retInfEvento.cStat = 135;
    e.retInfEvento.xMotivo = "Evento registrado e vinculado a NF-e";
    e.retInfEvento.nProt = "141240000099999";
    e.retInfEvento.dhRegEvento = CodificaDataHora(2024, 3, 21, 10, 30, 5);
    return e;
}

// Collapses the gaps and line breaks of the extracted text, so a phrase is found even where the
// page wraps it. Tests that depend on line breaks must read the raw text instead.
QString CompactoEvento(const QString& s) {
    return s.simplified();
}

TEST(EventoImpresso, ACorrectionLetterAndACancellationPrintWithTheirDocumentOnePdfEach) {
    QTemporaryDir dir;
    auto nfe = LeFixture(QStringLiteral("nfe_1_item.xml"));
    // The events are given the same key as the note, which is what ties them to it.
    const std::string chave = SoDigitos(nfe->infNFe.Id);
    TEventoNFeImpresso cce = Evento(chave, "110110", "ID1101101" + chave + "01");
    cce.infEvento.detEvento.xCorrecao = "ONDE SE LE PESO 10 KG;LEIA-SE PESO 12 KG";
    // Handed over as one running text with no breaks. The layout has to start a new line at each
    // roman number, which is checked further down on the raw text.
    cce.infEvento.detEvento.xCondUso =
        "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 "
        "de dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao "
        "de documento fiscal, desde que o erro nao esteja relacionado com: I - as variaveis que "
        "determinam o valor do imposto; II - a correcao de dados cadastrais; III - a data de "
        "emissao ou de saida.";
    TEventoNFeImpresso canc = Evento(chave, "110111", "ID1101111" + chave + "01");
    canc.infEvento.detEvento.xJust = "ERRO NA DIGITACAO DO PEDIDO DO CLIENTE";

    TZxNFeDANFeRL danfe;
    danfe.DefinePathPDF(dir.path());
    danfe.Usuario = QStringLiteral("MARIA");
    danfe.NotasFiscais = {nfe.get()};
    danfe.Eventos = {&cce, &canc};
    danfe.ImprimirEVENTOPDF();

    // One path per event, in the order of the events, so index 0 is the correction letter and
    // index 1 the cancellation.
    const QStringList arquivos = danfe.ArquivoPDF().split(QStringLiteral("\r\n"));
    // Stops the test here when a file is missing, as the lines below index the list.
    ASSERT_EQ(arquivos.size(), 2);
    EXPECT_TRUE(
        arquivos[0].endsWith(QString::fromStdString("1101101" + chave + "01-procEventoNFe.pdf")));

    const QString textoCCe = CompactoEvento(pdfText(arquivos[0]));
    for (const char* t :
         {"CARTA DE CORREÇÃO ELETRÔNICA", "CONDIÇÕES DE USO", "CORREÇÃO", "ONDE SE LE PESO 10 KG",
          "LEIA-SE PESO 12 KG", "135 - Evento registrado", "INDUSTRIA DE MOVEIS PINHEIRO LTDA",
          "LOJA DE DECORACAO & CIA LTDA", "MÊS / ANO DA EMISSÃO", "000.001.234", "03/24",
          "Carta de Correcao", "DATA / HORA DA IMPRESSÃO"}) {
        EXPECT_TRUE(textoCCe.contains(QString::fromUtf8(t))) << t;
    }
    EXPECT_TRUE(textoCCe.contains(QString::fromStdString(FormataChaveAcesso(chave))));
    // Each roman-numbered condition starts its own line.
    const QString bruto = pdfText(arquivos[0]);
    // Searched in the raw text, since the compacted one has no line breaks left to match.
    EXPECT_TRUE(bruto.contains(QRegularExpression(QStringLiteral("\\n\\s*II - a correcao"))));
    EXPECT_EQ(pdfInfo(arquivos[0], QStringLiteral("Title")),
              QStringLiteral("Evento - Nota fiscal nº 000.001.234"));
    EXPECT_TRUE(CodigosNaPagina(arquivos[0], 1)
                    .contains(QStringLiteral("CODE-128:") + QString::fromStdString(chave)));

    const QString textoCanc = CompactoEvento(pdfText(arquivos[1]));
    EXPECT_TRUE(textoCanc.contains(QStringLiteral("CANCELAMENTO DE NF-E")));
    EXPECT_TRUE(textoCanc.contains(QStringLiteral("JUSTIFICATIVA ERRO NA DIGITACAO DO PEDIDO")));
    // The conditions of use belong to the correction letter and must not show on a cancellation.
    EXPECT_FALSE(textoCanc.contains(QStringLiteral("CONDIÇÕES DE USO")));
}

TEST(EventoImpresso, AnEventWhoseDocumentIsNotLoadedPrintsWithoutTheParties) {
    QTemporaryDir dir;
    auto nfe = LeFixture(QStringLiteral("nfe_1_item.xml"));
    // A key that differs from the loaded note's. Its digits still supply the number: 000009999
    // inside the key is printed as 000.009.999.
    TEventoNFeImpresso ciencia =
        Evento("41240311444777000161550010000099991000000011", "210210", "ID2102101");
    // Replaces the environment set by the helper, so the page must carry the homologation warning.
    ciencia.infEvento.tpAmb = 2;
    TZxNFeDANFeRL danfe;
    danfe.DefinePathPDF(dir.path());
    danfe.NotasFiscais = {nfe.get()};
    danfe.Eventos = {&ciencia};
    danfe.ImprimirEVENTOPDF();
    const QString texto = CompactoEvento(pdfText(danfe.ArquivoPDF()));
    EXPECT_TRUE(texto.contains(QStringLiteral("CIÊNCIA DA EMISSÃO/OPERAÇÃO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("000.009.999")));
    // The issuer and recipient boxes are filled from the note, so without it they must be left out
    // altogether.
    EXPECT_FALSE(texto.contains(QStringLiteral("EMITENTE")));
    EXPECT_FALSE(texto.contains(QStringLiteral("DESTINATÁRIO")));
}

TEST(EventoImpresso, AVoidingPrintsItsRangeStatusAndTheCreditWhenNoSystemOrUserIsSet) {
    QTemporaryDir dir;
    TRetInutNFeImpresso inut;
    inut.Id = "ID41247654321000015555001000000010000000015";
    inut.tpAmb = 1;
    inut.cStat = 102;
    inut.xMotivo = "Inutilizacao de numero homologado";
    inut.xJust = "FALHA NO SISTEMA PULOU A NUMERACAO";
    inut.cUF = 41;
    inut.ano = 24;
    inut.serie = 1;
    // The first and last numbers are printed together as one range, "10 a 15".
    inut.nNFIni = 10;
    inut.nNFFin = 15;
    inut.nProt = "141240000077777";
    inut.dhRecbto = CodificaDataHora(2024, 3, 22, 9, 0, 0);

    // The system and user given to the report, and the footer they must produce. When both are set
    // they are joined by a dash, as in "ERP TESTE - JOSE".
    struct Caso {
        const char* sistema;
        const char* usuario;
        const char* rodape;
    };
    const Caso casos[] = {{"", "", "Desenvolvido por Zentorix - www.zentorix.com.br"},
                          {"", "JOSE", "JOSE"},
                          {"ERP TESTE", "JOSE", "ERP TESTE - JOSE"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.rodape);
        // A new report for each case, so no setting carries over. The file name comes from the
        // record's Id and is the same each time, so the text is read before the next case writes
        // the file again.
        TZxNFeDANFeRL danfe;
        danfe.DefinePathPDF(dir.path());
        danfe.Sistema = QString::fromUtf8(caso.sistema);
        danfe.Usuario = QString::fromUtf8(caso.usuario);
        danfe.Inutilizacao = &inut;
        danfe.ImprimirINUTILIZACAOPDF();
        EXPECT_TRUE(danfe.ArquivoPDF().endsWith(
            QStringLiteral("41247654321000015555001000000010000000015-procInutNFe.pdf")));
        const QString texto = CompactoEvento(pdfText(danfe.ArquivoPDF()));
        for (const char* t :
             {"INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E", "10 a 15",
              "102 - Inutilizacao de numero homologado", "141240000077777 22/03/2024 09:00:00",
              "FALHA NO SISTEMA", "PRODUÇÃO"}) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
        }
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.rodape)));
    }
}

TEST(EventoImpresso, APdfWhoseFolderCannotBeCreatedFailsWithTheMessageAndWritesNothing) {
    QTemporaryDir dir;
    // An ordinary file takes the place of a parent folder. A folder cannot be made beneath a file,
    // so the failure does not depend on the permissions of the user running the test.
    QFile bloqueio(dir.path() + QStringLiteral("/arquivo"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    TRetInutNFeImpresso inut;
    inut.Id = "ID123";
    TZxNFeDANFeRL danfe;
    danfe.DefinePathPDF(dir.path() + QStringLiteral("/arquivo/sub"));
    danfe.Inutilizacao = &inut;
    try {
        danfe.ImprimirINUTILIZACAOPDF();
        // Reached only if no error is thrown; it ends the test with a failure.
        FAIL() << "sem erro";
    } catch (const std::exception& e) {
        // The message must carry the whole folder as it was set, so the user can see which path
        // failed.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Erro ao gerar PDF. Diretório: ") + dir.path() +
                      QStringLiteral("/arquivo/sub não pode ser criado"));
    }
}


// The watermark stands centred across the page, its middle at half the bottom of the band the
// event centres it on: the correction of a CC-e, the recipient of a cancellation.
TEST(EventoImpresso, TheWatermarkStandsWhereTheEventKindCentresIt) {
    QTemporaryDir dir;
    auto nfe = LeFixture(QStringLiteral("nfe_1_item.xml"));
    const std::string chave = SoDigitos(nfe->infNFe.Id);
    TEventoNFeImpresso cce = Evento(chave, "110110", "ID1101101" + chave + "01");
    cce.infEvento.detEvento.xCorrecao = "ONDE SE LE PESO 10 KG";
    cce.infEvento.detEvento.xCondUso = "A Carta de Correcao e disciplinada";
    TEventoNFeImpresso canc = Evento(chave, "110111", "ID1101111" + chave + "01");
    canc.infEvento.detEvento.xJust = "ERRO NA DIGITACAO DO PEDIDO DO CLIENTE";
    TZxNFeDANFeRL danfe;
    danfe.DefinePathPDF(dir.path());
    // A plain red image, so the watermark can be found on the rendered page by its colour alone.
    danfe.MarcadAgua = ImagemVermelha(dir, 336, 234);
    danfe.NotasFiscais = {nfe.get()};
    danfe.Eventos = {&cce, &canc};
    danfe.ImprimirEVENTOPDF();
    const QStringList arquivos = danfe.ArquivoPDF().split(QStringLiteral("\r\n"));
    ASSERT_EQ(arquivos.size(), 2);
    // Converts layout pixels, 96 to the inch, into PDF points, 72 to the inch: the image's 336 px
    // become 252 points.
    constexpr double kPt = 72.0 / 96.0;
    // The margin times ten is in millimetres; dividing by 25.4 and multiplying by 72 gives points.
    const double topo = danfe.MargemSuperior * 10 / 25.4 * 72;
    // The left margin plus half of what the two margins leave of the 210 mm page, so unequal
    // margins move the centre.
    const double meio = danfe.MargemEsquerda * 10 / 25.4 * 72 +
                        (210 - (danfe.MargemEsquerda + danfe.MargemDireita) * 10) / 25.4 * 72 / 2;
    // The correction box (60 px high for one line) starts 4 px above its first line; the
    // recipient's last row of boxes, 26 px high, ends 4 px above its band's bottom.
    const double fimCorrecao = Acha(arquivos[0], 1, QStringLiteral("ONDE")).y0 + (64 - 4) * kPt;
    // The word appears more than once on the page. The first height found, plus 5 points, is where
    // the second search starts, which leads it to the recipient's box.
    const double ie = Acha(arquivos[1], 1, QStringLiteral("INSCRIÇÃO")).y0;
    const double fimDestinatario = Acha(arquivos[1], 1, QStringLiteral("INSCRIÇÃO"), ie + 5).y0 +
                                   (26 - 1 + 4) * kPt;
    const struct {
        const char* evento;
        QString pdf;
        double fim;
    } casos[] = {{"CC-e", arquivos[0], fimCorrecao}, {"cancelamento", arquivos[1], fimDestinatario}};
    // The middle lies halfway between the top margin and the band's end. Half the image's height,
    // 117 px or 87.75 points, is added to reach its bottom edge.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.evento);
        const QRectF r = Vermelho(PaginaEmImagem(caso.pdf, 1));
        // An empty rectangle means that no red was found, and the measurements below would mean
        // nothing.
        ASSERT_FALSE(r.isNull());
        EXPECT_NEAR(r.center().x(), meio, 1.5);
        // Its bottom edge: the key's barcode, drawn on white, may cover its top.
        EXPECT_NEAR(r.bottom(), topo + (caso.fim - topo) / 2 + 234 / 2 * kPt, 3);
        EXPECT_NEAR(r.width(), 336 * kPt, 1.5);
    }
}

}  // namespace
}  // namespace zx::fiscal
