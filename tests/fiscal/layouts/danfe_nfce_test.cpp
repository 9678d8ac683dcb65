/*
 * Prints NFC-e fixtures as receipt PDFs and reads the result back as page data, text, decoded
 * codes and word boxes. Most tests load a fixture, sometimes change a field, print it through
 * `ImprimeNFCe` and search page 1; the one about invoice rows calls `GravaPDFReciboNFCe` directly,
 * because it swaps the item rows first. The expected QR code is built here by `QRCodeVersao100`,
 * so it can disagree with the layout's own. The tests share no mutable state, but they need the
 * PDF while their temporary folder still exists.
 */
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fiscal/layouts/danfe_nfce.h"
#include "fiscal/layouts/danfe_report.h"
#include "fiscal/xml/dfe_util.h"
#include "layouts_fixtures.h"
#include "platform/report/row_source.h"

namespace zx::fiscal {
namespace {

using namespace testes;

// A fixed clock given to the component, so that a print does not depend on when the tests run. It
// is local time, hence the same wall-clock reading in whatever zone the machine is set to.
QDateTime Relogio() {
    return QDateTime(QDate(2024, 3, 20), QTime(10, 0, 0));
}

// Returns the path the component reports after printing. When `pasta` is used, the file lasts as
// long as the caller's QTemporaryDir, so read the PDF before that object goes out of scope.
QString ImprimeNFCe(const TNFe& nfe, const QString& pasta) {
    TZxNFeDANFeRL danfe;
    danfe.Relogio = Relogio;
    // With the variable set, even to an empty text, `pasta` is ignored and the PDFs outlive the
    // test, which lets them be opened by hand.
    danfe.DefinePathPDF(qEnvironmentVariableIsSet("ZX_DANFE_PASTA")
                            ? qEnvironmentVariable("ZX_DANFE_PASTA")
                            : pasta);
    danfe.ImprimirDANFEPDF(&nfe);
    return danfe.ArquivoPDF();
}

TEST(ReciboNFCe, AnNFCePrintsAsTheConsumerReceiptWithTheQRCodeTheDocumentCarries) {
    QTemporaryDir dir;
    auto nfe = LeFixture(QStringLiteral("nfce_consumidor.xml"));
    // Without a code in the fixture the last check would look for the bare prefix, so the test
    // stops here.
    ASSERT_FALSE(nfe->infNFeSupl.qrCode.empty());
    const QString pdf = ImprimeNFCe(*nfe, dir.path());

    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    // The first 12 characters are exactly "213 x 842 pt"; whatever pdfinfo adds after the size is
    // dropped. 75 mm of paper is 212.6 pt, rounded to 213.
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Page size")).left(12), QStringLiteral("213 x 842 pt"));
    // `simplified()` turns line breaks and runs of blanks into one space, so an expected phrase
    // may span several printed lines.
    const QString texto = pdfText(pdf).simplified();
    for (const char* t :
         {"DANFE NFC-e - Documento Auxiliar", "da Nota Fiscal Eletrônica de Consumidor Final",
          "Não permite aproveitamento de crédito do ICMS", "Cartão de Crédito",
          "Consulta via leitor de QR Code", "141240000012345", "PRODUTO DE TESTE 003",
          "CHAVE DE ACESSO"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    }
    EXPECT_TRUE(texto.contains(QString::fromStdString(FormataChaveAcesso(nfe->infNFe.Id))));
    // The list is searched for a whole equal entry, not a substring: one character more or less in
    // the decoded text fails. The prefix names the symbology, so a barcode with the same content
    // would not match.
    const QStringList codigos = CodigosNaPagina(pdf, 1, 300);
    EXPECT_TRUE(codigos.contains(QStringLiteral("QR-Code:") +
                                 QString::fromStdString(nfe->infNFeSupl.qrCode)))
        << codigos.join(u' ').toStdString();
}

// The receipt prints what the document says of payment, change, consultation address and
// consumer, whatever the company's settings or the invoice's customer row hold.
TEST(ReciboNFCe, PrintsTheDocumentsPaymentsChangeConsultationAddressAndConsumer) {
    struct Caso {
        const char* fixture;
        std::vector<const char*> presentes;
        std::vector<const char*> ausentes;
    };
    // Expected texts often join neighbouring fields, which checks their order as well as their
    // values. In the first case 50,00 + 50,00 paid less 20,00 change gives the 80,00 total;
    // "Dinheiro R$ 80,00" must be absent because cash covered just 50,00 of it.
    const Caso casos[] = {
        // PIX and cash handed over, change given, nobody identified.
        {"nfce_pix_troco.xml",
         {"Valor Total R$ R$ 80,00", "Valor Troco R$ R$ 20,00",
          "Forma de Pagamento Pagamento Instantâneo (PIX)",
          "Pagamento Instantâneo (PIX) R$ 50,00 Dinheiro R$ 50,00",
          "Consulte pela chave de acesso em: www.fazenda.pr.gov.br/nfce/consulta CHAVE DE ACESSO",
          "CONSUMIDOR NÃO IDENTIFICADO"},
         {"CPF:", "consulta.aspx", "Dinheiro R$ 80,00", "tipoConsulta"}},
        // A consumer with CPF only: the CPF punctuated, no empty address lines.
        {"nfce_consumidor.xml",
         {"CONSUMIDOR CPF: 123.456.789-09 Consulta via leitor de QR Code",
          "Cartão de Crédito R$ 165,00", "Valor Troco R$ R$ 0,00"},
         {"NÃO IDENTIFICADO", "Dinheiro R$"}},
        // A company as consumer: CNPJ, name and address as the document gives them.
        {"nfce_consumidor_endereco.xml",
         {"CONSUMIDOR CNPJ: 11.444.777/0001-61 PADARIA BOM PAO LTDA RUA XV DE NOVEMBRO, 1000 "
          "CENTRO - CURITIBA - PR",
          "Pagamento Instantâneo (PIX) - Estático R$ 27,50"},
         {"NÃO IDENTIFICADO", "Forma de Pagamento Outro"}},
        // Without consumer nor consultation address in the document.
        {"nfce_sem_qrcode.xml",
         {"CONSUMIDOR NÃO IDENTIFICADO", "Outro R$ 80,00",
          "www.nfe.fazenda.gov.br/portal/consulta.aspx?"},
         {"CPF:"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.fixture);
        QTemporaryDir dir;
        auto nfe = LeFixture(QString::fromUtf8(caso.fixture));
        const QString pdf = ImprimeNFCe(*nfe, dir.path());
        const QString texto = pdfText(pdf).simplified();
        for (const char* t : caso.presentes) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
        }
        for (const char* t : caso.ausentes) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
        }
        // The fixture without a code is skipped here; its computed code has a test of its own.
        if (!nfe->infNFeSupl.qrCode.empty()) {
            EXPECT_TRUE(CodigosNaPagina(pdf, 1, 300)
                            .contains(QStringLiteral("QR-Code:") +
                                      QString::fromStdString(nfe->infNFeSupl.qrCode)));
        }
    }
}

// The published version 1.00 rule, written out here independently of the layout.
QString QRCodeVersao100(const TNFe& nfe) {
    // Keeps the digits alone, so a letter prefix in the Id stays out of `chNFe`.
    const QString chave = QString::fromStdString(SoDigitos(nfe.infNFe.Id));
    // Hex of the characters of the text, not of a time value: "2024" becomes "32303234". The date
    // is written out, so this function fits a document with that emission time.
    const QString dh = QString::fromLatin1(QByteArray("2024-03-20T08:15:00-03:00").toHex());
    // The digest goes in as the text the signature holds, without decoding it first.
    const QString dig = QString::fromLatin1(QByteArray(nfe.signature.DigestValue.c_str()).toHex());
    // The order of the parameters matters: this text is hashed as it stands, and the finished
    // address is compared whole.
    const QString consulta = "chNFe=" + chave + "&nVersao=100&tpAmb=2&dhEmi=" + dh +
                             "&vNF=" + QString::fromStdString(nfe.total.ICMSTot.vNF.Formata(2)) +
                             "&vICMS=0.00&digVal=" + dig + "&cIdToken=000001";
    // Enters the hash and nothing else; the address returned below does not contain it.
    const QString csc =
        QStringLiteral("76543210") + QStringLiteral("2024") + QStringLiteral("ZXHM");
    // SHA-1 gives 20 bytes, here 40 upper-case hex digits, whereas `dh` and `dig` stay lower-case.
    // The comparison is case-sensitive, so neither may change.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((consulta + csc).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .toUpper());
    return QStringLiteral("https://www.homologacao.nfce.fazenda.pr.gov.br/nfce/qrcode?") +
           consulta + "&cHashQRCode=" + hash;
}

TEST(ReciboNFCe, WithoutAQRCodeInTheDocumentTheReceiptComputesOneAndNamesTheOtherPayment) {
    QTemporaryDir dir;
    auto nfe = LeFixture(QStringLiteral("nfce_sem_qrcode.xml"));
    // A fixture that carried a code would leave the computing path untested.
    ASSERT_TRUE(nfe->infNFeSupl.qrCode.empty());
    const QString pdf = ImprimeNFCe(*nfe, dir.path());
    const QString texto = pdfText(pdf).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Forma de Pagamento Outro")));
    EXPECT_TRUE(texto.contains(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO")));
    const QStringList codigos = CodigosNaPagina(pdf, 1, 300);
    EXPECT_TRUE(codigos.contains(QStringLiteral("QR-Code:") + QRCodeVersao100(*nfe)))
        << codigos.join(u' ').toStdString() << "\n"
        << QRCodeVersao100(*nfe).toStdString();
    // Nothing is left behind in the program's folder.
    EXPECT_FALSE(QFile::exists(TZxDFeReport::PastaPrograma() + QStringLiteral("qrcode.bmp")));
}

// Copies the document's rows with the protocol null, the customer's CPF empty and the tax zero,
// while the document itself stays unchanged. What the receipt then prints shows which of the two
// sources each text comes from.
TEST(ReciboNFCe, TheInvoiceRowsGiveTheTaxLineAndTheDocumentTheConsumer) {
    QTemporaryDir dir;
    auto nfe = LeFixture(QStringLiteral("nfce_consumidor.xml"));
    auto linhas = ItensReciboDaNFe(*nfe);
    // Takes the field names of the source, and the loop below fills every row in that same order,
    // so values and names stay paired.
    report::MemoryRowSource semProtocolo(linhas->fieldNames());
    for (linhas->rewind(); !linhas->eof(); linhas->next()) {
        std::vector<QVariant> linha;
        for (const QString& campo : linhas->fieldNames()) {
            linha.push_back(campo == QLatin1String("PROTOCOLO_ENVIO_NFE") ? QVariant()
                            : campo == QLatin1String("CNPJ_CPF")          ? QVariant(QString())
                            : campo == QLatin1String("VALOR_IMPOSTO_NACIONAL")
                                ? QVariant(0.0)
                                : linhas->value(campo));
        }
        semProtocolo.append(linha);
    }
    TDadosReciboNFCe dados = DadosReciboDaNFe(*nfe);
    // The address of a local object: the rows must live until the PDF is written.
    dados.itens = &semProtocolo;
    TZxNFeDANFeRL danfe;
    danfe.Relogio = Relogio;
    const QString pdf = dir.path() + QStringLiteral("/recibo.pdf");
    // Writes straight to `pdf`, so the folder variable read by `ImprimeNFCe` has no effect here.
    GravaPDFReciboNFCe(danfe, *nfe, dados, pdf);
    const QString texto = pdfText(pdf).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("NFe sem Autorização de Uso da SEFAZ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 0,00 (0,00%)")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Qtd. Total de Itens 3,00")));
    // The row's customer has no CPF; the document's consumer has one.
    EXPECT_TRUE(texto.contains(QStringLiteral("CONSUMIDOR CPF: 123.456.789-09")))
        << texto.toStdString();
}


// The words of the first printed line that starts with `primeira`, as pdftotext boxes them.
struct PalavraDesenhada {
    QString texto;
    // In points, x measured from the page's left edge. `altura` is the height of the word's box,
    // used below to compare type sizes.
    double xMin, xMax, altura;
};
// Looks at page 1 alone and returns an empty vector when no word equals `primeira`, so callers
// check before using `front()` or `back()`.
std::vector<PalavraDesenhada> LinhaQueComecaCom(const QString& pdf, const QString& primeira) {
    const QString caixas = runTool(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                    QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    // Groups 1 to 4 are xMin, yMin, xMax and yMax, group 5 the word. The word is taken as the
    // markup has it, with entities left undecoded.
    static const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    std::vector<PalavraDesenhada> linha;
    // Negative until the starting word is found; from then on the top of its line.
    double yLinha = -1;
    for (auto it = palavra.globalMatch(caixas); it.hasNext();) {
        const auto m = it.next();
        const double y = m.captured(2).toDouble();
        if (yLinha < 0 && m.captured(5) != primeira)
            continue;
        // Words within 0.5 pt of the first one's top belong to the line: after a start at 40.0,
        // 40.4 stays and 40.6 ends the search.
        if (yLinha < 0)
            yLinha = y;
        else if (std::abs(y - yLinha) > 0.5)
            break;
        linha.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble() - y});
    }
    return linha;
}

// The company's name is printed whole across the receipt: a short one at the heading's size,
// a long one shrunk to the paper's width rather than cut at its edges.
TEST(ReciboNFCe, TheCompanysNameShrinksToFitThePaperInsteadOfBeingCut) {
    struct Caso {
        const char* nome;
        bool reduzido;
    };
    const Caso casos[] = {
        {"MOVEIS PINHEIRO LTDA", false},
        {"COMERCIAL DE ALIMENTOS E TRANSPORTES NOSSA SENHORA APARECIDA", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir dir;
        auto nfe = LeFixture(QStringLiteral("nfce_consumidor.xml"));
        nfe->emit.xNome = caso.nome;
        const QString pdf = ImprimeNFCe(*nfe, dir.path());
        const QString nome = QString::fromUtf8(caso.nome);
        // The first word of the name finds its line, so it must not appear earlier on the page.
        const auto linha = LinhaQueComecaCom(pdf, nome.section(u' ', 0, 0));
        QStringList palavras;
        for (const auto& p : linha)
            palavras << p.texto;
        // Equality with the full name shows that no word was lost or moved to another line.
        EXPECT_EQ(palavras.join(u' '), nome);
        ASSERT_FALSE(linha.empty());
        // 75 mm paper with 1 mm margins, in points.
        const double margem = 72 / 25.4, largura = 75 * 72 / 25.4;
        // Half a point of tolerance: the margin is 2.83 pt and the paper 212.60 pt, so the name
        // must lie between about 2.33 and 210.26.
        EXPECT_GE(linha.front().xMin, margem - 0.5);
        EXPECT_LE(linha.back().xMax, largura - margem + 0.5);
        // The heading below is bold at the name's own size.
        const auto titulo = LinhaQueComecaCom(pdf, QStringLiteral("DANFE"));
        ASSERT_FALSE(titulo.empty());
        // A shrunk name must be clearly smaller, by more than 5%, so that rounding in the boxes
        // cannot pass for shrinking; a short one must match the heading within 0.1 pt.
        if (caso.reduzido)
            EXPECT_LT(linha.front().altura, titulo.front().altura * 0.95);
        else
            EXPECT_NEAR(linha.front().altura, titulo.front().altura, 0.1);
    }
}

}  // namespace
}  // namespace zx::fiscal
