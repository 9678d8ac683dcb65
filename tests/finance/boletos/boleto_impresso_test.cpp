// The printed boleto judged as the bank and the payer see it: the PDF's text read by pdftotext,
// its pictures listed by pdfimages and its bars read by zbarimg from a 300 dpi rendering. The
// check digits and the typed line are recomputed here with routines of this file only.
#include "finance/boletos/gbBoleto7.h"
#include "finance/boletos/gbCobranca.h"

#include "common/relogio.h"
#include "support/cnab/boleto_pdf_teste.h"
#include "support/processos_teste.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <clocale>

namespace zx {
namespace {

// The page's text with every run of blanks made one, so boxes side by side read as one line.
QString c_texto(const QString& pdf) {
    // Line breaks are kept, since the pattern below takes spaces and tabs alone; a text searched
    // for on the page must therefore stand on one line of it.
    QString t = test::saida_programa(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    static const QRegularExpression brancos(QStringLiteral("[ \\t]+"));
    return t.replace(brancos, QStringLiteral(" "));
}

// Returns what follows "chave:" on the first line of pdfinfo that starts with it, or an empty
// string when there is none. Looking for the colon too keeps one key from matching a longer one
// that begins the same way.
QString c_info(const QString& pdf, const QString& chave) {
    const QString saida = test::saida_programa(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& linha : saida.split(u'\n')) {
        if (linha.startsWith(chave + u':')) {
            return linha.mid(chave.size() + 1).trimmed();
        }
    }
    return {};
}

int c_imagens(const QString& pdf) {
    const QStringList linhas =
        test::saida_programa(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
            .split(u'\n', Qt::SkipEmptyParts);
    return static_cast<int>(linhas.size()) - 2;  // two heading lines
}

// The lower edge is not kept: y0 is the top of the word and grows down the page, which is enough
// to tell what stands below what.
struct c_Palavra {
    QString texto;
    double x0, y0, x1;
};

// Every word of the page with its position (points), as pdftotext -bbox gives it.
std::vector<c_Palavra> c_palavras(const QString& pdf) {
    const QString html = test::saida_programa(QStringLiteral("pdftotext"),
                                              {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The groups are xMin, yMin, xMax and the text, in that order; the push_back below puts the
    // text first, to suit c_Palavra.
    static const QRegularExpression palavra(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"[\\d.]+\">([^<]*)</word>"));
    std::vector<c_Palavra> r;
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(),
                     m.captured(3).toDouble()});
    }
    return r;
}

// How many times `valor` stands right under a caption `rotulo` (within its width, in the
// next 20 points).
int c_sob_rotulo(const std::vector<c_Palavra>& palavras, const QString& rotulo,
                 const QString& valor) {
    // Compares each caption with every word of the page, so both must be single words. The value's
    // top has to lie more than 2 and less than 20 points below the caption's top, and its centre
    // between 5 points left and 55 points right of the caption's left edge. With one box per
    // section, a full page gives 3.
    int n = 0;
    for (const c_Palavra& r : palavras) {
        if (r.texto != rotulo) {
            continue;
        }
        for (const c_Palavra& v : palavras) {
            const double meio = (v.x0 + v.x1) / 2;
            if (v.texto == valor && v.y0 > r.y0 + 2 && v.y0 < r.y0 + 20 && meio > r.x0 - 5 &&
                meio < r.x0 + 55) {
                ++n;
            }
        }
    }
    return n;
}

// The check digits as the banks publish them, apart from the library's routines.
int c_mod10(const QString& digitos) {
    // Weights 2, 1, 2... run from the last digit, and a two-digit product adds its digits. For
    // 001912345 the terms from the right are 1, 4, 6, 2, 2, 9, 2, 0, 0, which sum to 26, so the
    // digit is 4.
    int soma = 0, peso = 2;
    for (auto i = digitos.size(); i-- > 0;) {
        int p = digitos.at(i).digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - soma % 10) % 10;
}

// Check digit of the whole barcode, which sits at index 4 and is left out of its own sum. Weights
// go 2 to 9 from the last digit and start again at 2. The first row of kCasosBanco gives a sum of
// 688; 688 % 11 is 6, so the digit is 5.
int c_dv_geral(const QString& codigo) {
    const QString sem_dv = codigo.left(4) + codigo.mid(5);
    int soma = 0, peso = 2;
    for (auto i = sem_dv.size(); i-- > 0;) {
        soma += sem_dv.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    // The subtraction yields 1 to 11, and 10 and 11 have no single digit, so they become 1 and the
    // code never carries a 0 here.
    return (d == 0 || d == 1 || d > 9) ? 1 : d;
}

// Reorders the 44 digits into the line a payer types: bank and currency with the first 5 digits of
// the free field, the other 20 in two tens, then the general digit, then due factor and amount.
// The first three groups each gain a mod 10 digit and a point after the fifth digit: 0019 and
// 12345 with digit 4 become 00191.23454.
QString c_linha_digitavel(const QString& c) {
    const auto campo = [](const QString& s) {
        const QString d = s + QString::number(c_mod10(s));
        return d.left(5) + u'.' + d.mid(5);
    };
    return campo(c.left(4) + c.mid(19, 5)) + u' ' + campo(c.mid(24, 10)) + u' ' +
           campo(c.mid(34, 10)) + u' ' + c.at(4) + u' ' + c.mid(5, 14);
}

// A plain one-colour picture that stands in for a logo; the extension in nome decides the format
// it is saved in.
QString c_placeholder(const QString& pasta, const QString& nome, QRgb cor) {
    QImage img(220, 30, QImage::Format_RGB32);
    img.fill(cor);
    const QString arquivo = QDir(pasta).filePath(nome);
    img.save(arquivo);
    return arquivo;
}

// One bank's input and the page expected from it. Rows are filled by position, so a new field must
// go in at the same place in each row of kCasosBanco.
struct c_CasoBanco {
    const char* rotulo;
    const char* banco;
    const char* layout;
    const char* carteira;
    const char* convenio;
    const char* nosso_numero;
    int dias_protesto;
    bool juros;
    TTipoInscricao inscricao;
    const char* documento;
    // What the page shows.
    const char* codigo_banco;
    const char* nosso_numero_impresso;
    const char* campo_livre;
    const char* nome_banco;  // nullptr: the name box hidden
    int imagens;
    // Listed in the order they appear on the page, as the test checks the order as well as the
    // count.
    QStringList linhas;  // instruction lines, each in the three sections
    // Texts that must not appear at all, mostly another bank's or another case's wording.
    QStringList ausentes;
};

// The order of rows matters: other tests take rows 0 and 5 by index, and
// ConvenioEProtestoNasBordas takes the first row with a given bank code. The free fields follow
// from c_preenche: for 001 it is title number 12345600123, branch 1234, assignor code 00098765 and
// wallet 17; for 237 it is branch 1234, wallet 09, number 00000000002, account 0012345 and a
// closing 0.
const c_CasoBanco kCasosBanco[] = {
    {"001",
     "001",
     "BANCO DO BRASIL",
     "17",
     "123456",
     "12345600123",
     3,
     true,
     tiPessoaFisica,
     "12345678909",
     "001-9",
     "12345600123-4",
     "1234560012312340009876517",
     "BANCO DO BRASIL S.A.",
     0,
     {"Protestar no 3º dia útil após o vencimento.",
      "Conceder abatimento de R$ 10,00 para pagamento até 10/03/2025",
      "Conceder desconto de R$ 5,00 por dia de antecipação para pagamento até 01/03/2025",
      "Cobrar juros de R$ 0,50 por dia de atraso para pagamento a partir de 11/03/2025",
      "Cobrar multa de R$ 2,00 após o vencimento.", "NAO RECEBER APOS 30 DIAS"},
     {"Após o vencimento cobrar juros."}},
    {"001 sem juros",
     "001",
     "BANCO DO BRASIL",
     "17",
     "123456",
     "12345600123",
     3,
     false,
     tiPessoaFisica,
     "12345678909",
     "001-9",
     "12345600123-4",
     "1234560012312340009876517",
     "BANCO DO BRASIL S.A.",
     0,
     {"Após o vencimento cobrar juros.", "Cobrar multa de R$ 2,00 após o vencimento."},
     {"Cobrar juros de"}},
    {"085 CECRED",
     "085",
     "CECRED",
     "01",
     "123456",
     "12345600000000123",
     10,
     true,
     tiPessoaFisica,
     "12345678909",
     "085-1",
     "12345600000000123",
     "1234561234560000000012301",
     nullptr,
     3,
     {"Protestar no 10º dia corrido após o vencimento.",
      "Após o vencimento, cobrar juros de R$ 0,50 por dia de atraso",
      "Após o vencimento, cobrar multa de R$ 2,00.",
      "Após o vencimento acessar o site: www.coop-a.exemplo.br para atualizar seu boleto."},
     {"VIACREDI", "Cobrar multa de"}},
    {"085 CRED CREA",
     "085",
     "CRED CREA",
     "01",
     "123456",
     "12345600000000123",
     10,
     true,
     tiPessoaFisica,
     "12345678909",
     "085-0",
     "12345600000000123",
     "1234561234560000000012301",
     nullptr,
     3,
     {"Após o vencimento acessar o site: www.coop-b.exemplo.br para atualizar seu boleto."},
     {"VIACREDI", "www.coop-a.exemplo.br"}},
    {"104 SIGCB",
     "104",
     "SIGCB",
     "12",
     "",
     "123",
     3,
     true,
     tiPessoaJuridica,
     "11222333000181",
     "104-0",
     // A SIGCB account's title is the one its remittance registers, whatever the wallet.
     "14000000000000123-1",
     "0987650000100040000001239",
     nullptr,
     3,
     {"Sujeito a protesto no 3º dia útil após o vencimento.",
      "Cobrar multa de R$ 2,00 após o vencimento."},
     {"Caixa Econ. Federal", "Após o vencimento acessar o site"}},
    {"237",
     "237",
     "",
     "09",
     "",
     "2",
     3,
     true,
     tiPessoaJuridica,
     "11222333000181",
     "237-2",
     "09/00000000002-P",
     "1234090000000000200123450",
     "BRADESCO",
     0,
     {"Sujeito a protesto no 3º dia útil após o vencimento.",
      "Cobrar juros de R$ 0,50 por dia de atraso para pagamento a partir de 11/03/2025",
      "Cobrar multa de R$ 2,00 após o vencimento."},
     {"Após o vencimento cobrar juros."}},
    {"756",
     "756",
     "",
     "11",
     "123456",
     "123",
     3,
     true,
     tiPessoaFisica,
     "12345678909",
     "756-0",
     "00000000123-6",
     "0000000012312340009876511",
     "BANCO DO BRASIL",
     0,
     {"Sujeito a protesto no 3º dia útil após o vencimento."},
     {}},
    {"341",
     "341",
     "",
     "109",
     "",
     "12345678",
     3,
     true,
     tiPessoaJuridica,
     "11222333000181",
     "341-7",
     "109/12345678-4",
     "1091234567841234123451000",
     "Banco Itau SA",
     0,
     {},
     {}},
};

// The due date behind the expected 10/03/2025, the interest starting on 11/03/2025 and the factor
// 1016; protest dates are counted from it, so moving it means redoing those expectations.
const QDate kC_Vencimento(2025, 3, 10);

// Fills a title from a row, with the same assignor, payer and amounts for all banks. Amounts carry
// four decimal places: 50000 is 5,00 and 5000 is 0,50. Tests that need something else change the
// title after this call.
void c_preenche(TgbTitulo& t, const c_CasoBanco& caso) {
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QLatin1String(caso.banco));
    t.TipoLayout = QLatin1String(caso.layout);
    t.Carteira = QLatin1String(caso.carteira);
    t.Convenio = QLatin1String(caso.convenio);
    t.NossoNumero = QLatin1String(caso.nosso_numero);
    t.Cedente.Nome = QStringLiteral("Comércio de Peças Exemplo Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("98765");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("0");
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
    t.Sacado.Nome = QStringLiteral("José da Silva");
    t.Sacado.TipoInscricao = caso.inscricao;
    t.Sacado.NumeroCPFCGC = QLatin1String(caso.documento);
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.LocalPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento");
    t.NumeroDocumento = QStringLiteral("4711/01");
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento = adNao;
    t.DataDocumento = data_hora(QDate(2025, 2, 20));
    t.DataProcessamento = data_hora(QDate(2020, 1, 2));  // the page shows the day it prints
    t.DataVencimento = data_hora(kC_Vencimento);
    // Given as a date, while the page prints a number of days: 3 days after the due date is
    // expected as "3º dia".
    t.DataProtesto = data_hora(kC_Vencimento.addDays(caso.dias_protesto));
    t.ValorDocumento = 12345600;  // 1.234,56
    t.ValorAbatimento = 100000;
    // Zero means no date; the abatement line is then expected to show the due date, 10/03/2025.
    t.DataAbatimento = 0;
    t.ValorDesconto = 50000;
    t.DataDesconto = data_hora(QDate(2025, 3, 1));
    // With zero, the row "001 sem juros" expects the general sentence about interest in place of
    // the one with an amount.
    t.ValorMoraJuros = caso.juros ? 5000 : 0;
    t.DataMoraJuros = data_hora(kC_Vencimento.addDays(1));
    t.ValorMulta = 20000;
    t.DefineInstrucoes({QStringLiteral("NAO RECEBER APOS 30 DIAS")});
}

// Gives each test its own folder, a fixed clock and known logos and sites. Clock and configuration
// are global to the process, so they are kept here and put back afterwards.
class BoletoImpresso : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta_.isValid());
        // Must be saved before the next line replaces it. The fixed day, 05/03/2025, is what the
        // page shows as its processing date.
        relogio_ = relogio;
        relogio = [] { return QDateTime(QDate(2025, 3, 5), QTime(9, 30)); };
        // A copy, whereas the reference on the next line edits the live configuration that the
        // boleto reads.
        configuracao_ = configuracao_boleto();
        ConfiguracaoBoleto& c = configuracao_boleto();
        c.logo_caixa = c_placeholder(pasta_.path(), QStringLiteral("caixa.png"), qRgb(0, 90, 160));
        c.logo_cooperativa =
            c_placeholder(pasta_.path(), QStringLiteral("coop.png"), qRgb(0, 140, 60));
        c.site_cooperativa = QStringLiteral("www.coop-a.exemplo.br");
        c.site_cred_crea = QStringLiteral("www.coop-b.exemplo.br");
    }
    void TearDown() override {
        relogio = relogio_;
        configuracao_boleto() = configuracao_;
        // FormatosBrasileirosEmQualquerIdioma changes both locales, and they are process-wide;
        // without this the tests after it would run under the last one it set.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        std::setlocale(LC_ALL, "");
    }
    QString caminho(const QString& nome) const { return QDir(pasta_.path()).filePath(nome); }

    QTemporaryDir pasta_;
    std::function<QDateTime()> relogio_;
    ConfiguracaoBoleto configuracao_;
};

// Prints each row to PDF, then checks it in three steps: the bars against the barcode rules, the
// text by counting how often each piece appears, and the boxes by position. Most counts are 3
// because the page repeats its data in three sections.
TEST_F(BoletoImpresso, UmPdfPorBancoLidoPorLeitoresDeFora) {
    for (const c_CasoBanco& caso : kCasosBanco) {
        SCOPED_TRACE(caso.rotulo);
        TgbTitulo t;
        c_preenche(t, caso);
        // Rows with the same bank share a file name, so the second 001 and the second 085 write
        // over the first; each PDF is read before the next row is printed.
        const QString arquivo = QStringLiteral("Boleto_%1.pdf").arg(QLatin1String(caso.banco));
        t.SalvaBoletoPDF(pasta_.path(), arquivo);
        const QString pdf = caminho(arquivo);

        EXPECT_EQ(c_info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
        EXPECT_EQ(c_info(pdf, QStringLiteral("Title")),
                  QStringLiteral("Cobrança - ") + t.Cedente.ContaBancaria.Banco.Nome() +
                      QStringLiteral(" - Sacado: José da Silva"));

        const QStringList lidos = test::barras_pdf(pdf, pasta_.path());
        // An ASSERT ends the whole test, not just this row. It is needed because the lines below
        // take the code apart by position.
        ASSERT_EQ(lidos.size(), 1) << lidos.join(u'|').toStdString();
        const QString codigo = lidos.first();
        ASSERT_EQ(codigo.size(), 44);
        // This compares the bars with the library's own code; the checks after it do not rely on
        // the library for the expected value.
        EXPECT_EQ(codigo, t.CodigoBarras()->Codigo);
        // Three digits of bank, then 9 for the currency.
        EXPECT_EQ(codigo.left(4), QLatin1String(caso.banco) + u'9');
        EXPECT_EQ(codigo.at(4).digitValue(), c_dv_geral(codigo));
        EXPECT_EQ(codigo.mid(5, 4), QStringLiteral("1016"));  // 16 days after 22/02/2025
        // The amount in cents, filled with zeros to ten digits: 1.234,56 gives 0000123456.
        EXPECT_EQ(codigo.mid(9, 10), QStringLiteral("0000123456"));
        EXPECT_EQ(codigo.mid(19), QLatin1String(caso.campo_livre));

        const QString texto = c_texto(pdf);
        const auto vezes = [&](const QString& s) { return static_cast<int>(texto.count(s)); };
        // Built from the scanned bars, so the typed line and the bars must agree with each other.
        EXPECT_EQ(vezes(c_linha_digitavel(codigo)), 1) << texto.toStdString();
        EXPECT_EQ(vezes(QLatin1String(caso.codigo_banco)), 3);
        EXPECT_EQ(vezes(QString::fromUtf8(caso.nosso_numero_impresso)),
                  6);  // with the write-off code
        EXPECT_EQ(vezes(QStringLiteral("1.234,56")), 3);
        // The due date's boxes and the abatement line, which has no date of its own.
        EXPECT_EQ(vezes(QStringLiteral("10/03/2025")), 6);
        EXPECT_EQ(vezes(QStringLiteral("05/03/2025")), 3);
        // The title's own processing date, 02/01/2020, must give way to the day of the clock.
        EXPECT_EQ(vezes(QStringLiteral("02/01/2020")), 0);
        // The postcode 89140000 gains its hyphen, and district and city come out in capitals.
        EXPECT_EQ(vezes(QStringLiteral("89140-000 CENTRO IBIRAMA SC")), 3);
        EXPECT_EQ(vezes(QStringLiteral("RUA DAS FLORES, 100 SALA 2")), 3);
        EXPECT_EQ(
            vezes(caso.inscricao == tiPessoaFisica ? QStringLiteral("CPF: 123.456.789-09")
                                                   : QStringLiteral("CNPJ: 11.222.333/0001-81")),
            3);
        EXPECT_EQ(vezes(QStringLiteral("Controle da Empresa")), 1);
        EXPECT_EQ(vezes(QStringLiteral("Recibo do Sacado")), 1);
        // Rows without a name expect three pictures instead, which the count at the end of the
        // loop checks.
        if (caso.nome_banco != nullptr) {
            EXPECT_EQ(vezes(QLatin1String(caso.nome_banco)), 3);
        }
        // Starts at -1 so that a line at index 0 would count. indexOf finds the first occurrence,
        // and a missing line gives -1, which fails this check too.
        qsizetype antes = -1;  // the lines in their order, in the first section
        for (const QString& linha : caso.linhas) {
            EXPECT_EQ(vezes(linha), 3) << linha.toStdString();
            EXPECT_GT(texto.indexOf(linha), antes) << linha.toStdString();
            antes = texto.indexOf(linha);
        }
        for (const QString& linha : caso.ausentes) {
            EXPECT_EQ(vezes(linha), 0) << linha.toStdString();
        }
        // "N" and "R$" also occur elsewhere in the text, so counting them would prove nothing;
        // they must stand under their captions.
        const std::vector<c_Palavra> palavras = c_palavras(pdf);
        EXPECT_EQ(c_sob_rotulo(palavras, QStringLiteral("Aceite"), QStringLiteral("N")), 3);
        EXPECT_EQ(c_sob_rotulo(palavras, QStringLiteral("Espécie"), QStringLiteral("R$")), 3);
        EXPECT_EQ(c_imagens(pdf), caso.imagens);
    }
}

// Amounts and dates keep the Brazilian form on a workstation set to another language.
TEST_F(BoletoImpresso, FormatosBrasileirosEmQualquerIdioma) {
    // Pairs Qt's default locale with the name passed to setlocale. The latter is "C" in all three
    // rows, so the rounds differ in the Qt locale.
    struct Idioma {
        const char* rotulo;
        QLocale qt;
        const char* c;
    };
    const Idioma idiomas[] = {{"C", QLocale::c(), "C"},
                              {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), "C"},
                              {"de_DE", QLocale(QLocale::German, QLocale::Germany), "C"}};
    for (const Idioma& idioma : idiomas) {
        SCOPED_TRACE(idioma.rotulo);
        // Set before the title is filled and printed, so the whole run happens under the foreign
        // locale; TearDown restores it.
        QLocale::setDefault(idioma.qt);
        std::setlocale(LC_ALL, idioma.c);
        TgbTitulo t;
        c_preenche(t, kCasosBanco[0]);
        // Large enough to need two thousands separators; English would swap points and comma.
        t.ValorDocumento = 123456789000;  // 12.345.678,90
        t.SalvaBoletoPDF(pasta_.path(), QStringLiteral("idioma.pdf"));
        const QString texto = c_texto(caminho(QStringLiteral("idioma.pdf")));
        EXPECT_EQ(texto.count(QStringLiteral("12.345.678,90")), 3) << texto.toStdString();
        EXPECT_EQ(texto.count(QStringLiteral("Conceder desconto de R$ 5,00")), 3);
        EXPECT_EQ(texto.count(QStringLiteral("10/03/2025")), 6);
    }
}

// A change to a row of kCasosBanco and what it should lead to. A null campo_livre skips reading
// the bars, and convenio_depois is the agreement the title holds after printing.
struct c_CasoBorda {
    const char* rotulo;
    const char* convenio;
    int dias_protesto;  // from the due date
    const char* banco;
    const char* nosso_numero;  // nullptr: the bank's own case
    const char* convenio_depois;
    const char* campo_livre;
    QStringList linhas;
    QStringList ausentes;
};

// Without an agreement, number 123 opens the free field as 000000 and 00123; with agreement 1234
// it opens as 1234 and 0000123. The text "rotest" catches both "Protestar" and "protesto", so a
// protest on or before the due date must leave no such line. The remaining rows fix the wording
// per bank for 5 and 6 days.
const c_CasoBorda kCasosBorda[] = {
    {"sem convênio", "", 3, "001", "123", "000000", "0000000012312340009876517", {}, {}},
    // Banco do Brasil's 4-digit agreement keeps its own layout: agreement and a 7-digit sequence.
    {"convênio de 4", "1234", 3, "001", "123", "1234", "1234000012312340009876517", {}, {}},
    {"protesto no vencimento",
     "123456",
     0,
     "001",
     "123",
     "123456",
     "1234560012312340009876517",
     {},
     {"rotest"}},
    {"protesto antes do vencimento",
     "123456",
     -2,
     "237",
     nullptr,
     "123456",
     nullptr,
     {},
     {"rotest"}},
    {"protesto de 6 dias, 237",
     "123456",
     6,
     "237",
     nullptr,
     "123456",
     nullptr,
     {"Sujeito a protesto no 6º dia corrido após o vencimento."},
     {}},
    {"protesto de 5 dias, 085",
     "123456",
     5,
     "085",
     nullptr,
     "123456",
     nullptr,
     {"Protestar no 5º dia após o vencimento."},
     {}},
    {"protesto de 6 dias, 001",
     "123456",
     6,
     "001",
     nullptr,
     "123456",
     nullptr,
     {"Protestar no 6º dia corrido após o vencimento."},
     {}},
};

TEST_F(BoletoImpresso, ConvenioEProtestoNasBordas) {
    for (const c_CasoBorda& caso : kCasosBorda) {
        SCOPED_TRACE(caso.rotulo);
        // A copy, replaced below by the first row of the wanted bank; for 085 that is the CECRED
        // row, not CRED CREA.
        c_CasoBanco base = kCasosBanco[0];
        for (const c_CasoBanco& b : kCasosBanco) {
            if (QLatin1String(b.banco) == QLatin1String(caso.banco)) {
                base = b;
                break;
            }
        }
        TgbTitulo t;
        c_preenche(t, base);
        // These overrides must follow c_preenche, which sets the same fields from the base row.
        t.Convenio = QLatin1String(caso.convenio);
        if (caso.nosso_numero != nullptr) {
            t.NossoNumero = QLatin1String(caso.nosso_numero);
        }
        // A negative count gives a date before the due date.
        t.DataProtesto = data_hora(kC_Vencimento.addDays(caso.dias_protesto));
        t.SalvaBoletoPDF(pasta_.path(), QStringLiteral("borda.pdf"));
        // Printing writes the agreement back to the title: an empty one becomes 000000, while 1234
        // stays as it is.
        EXPECT_EQ(t.Convenio, QLatin1String(caso.convenio_depois));
        const QString pdf = caminho(QStringLiteral("borda.pdf"));
        if (caso.campo_livre != nullptr) {
            const QStringList lidos = test::barras_pdf(pdf, pasta_.path());
            ASSERT_EQ(lidos.size(), 1);
            // The free field is the last 25 digits, from index 19 on.
            EXPECT_EQ(lidos.first().mid(19), QLatin1String(caso.campo_livre));
        }
        const QString texto = c_texto(pdf);
        for (const QString& linha : caso.linhas) {
            EXPECT_EQ(texto.count(linha), 3) << linha.toStdString();
        }
        for (const QString& linha : caso.ausentes) {
            EXPECT_EQ(texto.count(linha), 0) << linha.toStdString() << texto.toStdString();
        }
    }
}

// A title whose barcode would not have 44 digits is refused before any page: no file, and a
// previous file of that name stays as it was.
TEST_F(BoletoImpresso, CodigoRecusadoNaoDeixaArquivo) {
    TgbTitulo t;
    c_preenche(t, kCasosBanco[0]);
    // In cents this is 10000000000, eleven digits where the barcode has room for ten, so the code
    // would come out with 45.
    t.ValorDocumento = 1000000000000;  // 100.000.000,00
    EXPECT_THROW(t.SalvaBoletoPDF(pasta_.path(), QStringLiteral("recusado.pdf")), ErroBoleto);
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("recusado.pdf"))));
    // EXPECT_THROW does not hand over the exception, so the same call is made again to read its
    // message, which must name the title's number and the bank.
    try {
        t.SalvaBoletoPDF(pasta_.path(), QStringLiteral("recusado.pdf"));
    } catch (const ErroBoleto& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("12345600123"))) << e.what();
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("001"))) << e.what();
    }
}

// The preview opens modal with the boleto's title as its caption.
TEST_F(BoletoImpresso, VisualizacaoComTituloDaCobranca) {
    TgbTitulo t;
    // Row 5 is bank 237, whose name appears in the caption expected below.
    c_preenche(t, kCasosBanco[5]);
    QString titulo;
    // Looks for the open modal dialog, notes its caption and closes it; while there is none yet,
    // it queues itself again. It is a std::function captured by reference so that it can name
    // itself, and it must outlive the timers, which it does as a local of the test.
    std::function<void()> fecha = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QDialog*>(w);
                d != nullptr && d->isVisible() && d->isModal()) {
                titulo = d->windowTitle();
                // Ends the dialog's event loop, which lets VisualizaBoleto return; leaving without
                // a new timer stops the search.
                d->reject();
                return;
            }
        }
        QTimer::singleShot(0, fecha);
    };
    // Has to be queued before the preview opens, because that call blocks until the dialog closes
    // and the timer fires inside it.
    QTimer::singleShot(0, fecha);
    t.VisualizaBoleto();
    EXPECT_EQ(titulo, QStringLiteral("Cobrança - BRADESCO - Sacado: José da Silva"));
}

// The logos and addresses come from the workstation's start-up file; pictures named relative
// to the program's folder, a missing section leaves everything empty.
TEST(BoletoConfiguracao, LidaDoArquivoDeInicio) {
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("zentorix.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Covers a section to be passed over, CRLF line ends, a relative and an absolute path, and a
    // value with blanks around it that must come back trimmed.
    f.write("[Zentorix]\r\nTemp=Temp\r\n[Boleto]\r\nLogoCaixa=logos/caixa.png\r\n"
            "LogoCooperativa=/opt/logos/coop.png\r\nSiteCooperativa= www.coop.example \r\n"
            "SiteCredCrea=www.credcrea.example\r\n");
    // Closing writes out the buffered text, so the reader below finds the complete file.
    f.close();
    le_configuracao_boleto(ini, QStringLiteral("/srv/zentorix"));
    // A reference to the global configuration, so the checks after the second reading see its new
    // values without fetching it again.
    const ConfiguracaoBoleto& cfg = configuracao_boleto();
    EXPECT_EQ(cfg.logo_caixa, QStringLiteral("/srv/zentorix/logos/caixa.png"));
    EXPECT_EQ(cfg.logo_cooperativa, QStringLiteral("/opt/logos/coop.png"));
    EXPECT_EQ(cfg.site_cooperativa, QStringLiteral("www.coop.example"));
    EXPECT_EQ(cfg.site_cred_crea, QStringLiteral("www.credcrea.example"));

    // Reading a file that does not exist must clear the values of the previous reading, not keep
    // them.
    le_configuracao_boleto(pasta.filePath(QStringLiteral("ausente.ini")), QStringLiteral("/srv/zentorix"));
    EXPECT_TRUE(cfg.logo_caixa.isEmpty());
    EXPECT_TRUE(cfg.site_cooperativa.isEmpty());
}

}  // namespace
}  // namespace zx
