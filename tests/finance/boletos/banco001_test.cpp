// Banks 001, 085 and 756: own-number digits, barcode free fields, boleto texts, and the CNAB 240
// and CNAB 400 remittances written to real files, checked position by position.

#include "finance/boletos/banks/gbCob001.h"
#include "finance/boletos/gbCobranca.h"
#include "support/cnab/programas_cnab.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zx {
namespace {

// Runs tables of cases through the boleto and remittance code and compares the results, character
// by character, with texts written by hand. A case starts from the title that d_preenche builds,
// changes a few fields, and then either asks the bank class directly or goes through a collection
// and GeraArquivoRemessa into a temporary directory. The written file is read back as raw bytes,
// split by d_linhas and cut into fields by d_campo. Refusal cases take the same path but expect an
// ErroBoleto and an untouched disk. The order matters: a title must be complete before it joins
// the collection, and the file must be generated before it is read. The tables are constant and
// the tests that write files have their own directories, so tests can run in any order.
TDataHora d_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// A title as the windows fill it for the given bank; the cases change what they test.
void d_preenche(TgbTitulo& t, const char* banco) {
    // The values here are repeated in the expected texts of the tables below, so changing one
    // means changing the records that show it. Agency 1234-5 and account 98765-0, for instance,
    // become "0123450000000987650" at positions 53 to 71 of the CNAB 240 file header: agency in
    // five places, its digit, account in twelve, its digit.
    t.TipoLayout = QStringLiteral("BANCO DO BRASIL");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    // Twenty characters, which fill positions 33 to 52 of the CNAB 240 header exactly. They begin
    // with the agreement in nine places, 001234567, and end with the variation 019. Tests that
    // need the plain account or another composition here overwrite it.
    t.Cedente.CodigoCedente = QStringLiteral("00123456700190017019");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("1");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QString::fromLatin1(banco));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    // The accents are deliberate input: the remittance must show JOSE DA CONCEICAO. Since widths
    // are counted in bytes, an accented letter left in UTF-8 would also push the later fields out
    // of place.
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.Convenio = QStringLiteral("123456");
    // The own number opens with the agreement set just above: 123456 followed by 00123. Cases that
    // change the length of one have to keep the other in step, because the number of digits
    // decides how it is composed, printed and written.
    t.NossoNumero = QStringLiteral("12345600123");
    t.NumeroDocumento = QStringLiteral("NF 1001");
    t.Carteira = QStringLiteral("17");
    t.CarteiraCodigo = QStringLiteral("7");
    t.EspecieDocumento = edDuplicataMercantil;
    // Fixed dates, not today's, keep the files identical from run to run. The adjustments count
    // from the due date of 10 March 2025, so one day later reads 11032025 and five days earlier
    // 05032025.
    t.DataProcessamento = d_dia(1, 3, 2025);
    t.DataDocumento = d_dia(1, 3, 2025);
    t.DataVencimento = d_dia(10, 3, 2025);
    // Amounts are integers with four decimal places: 15000 stands for 1.50, which the files show
    // as 150 cents. These 100 reais therefore come out as 10000 in the amount field.
    t.ValorDocumento = 100 * kUmReal;
}

// ---------------------------------------------------------------------------------------------
// Boleto rules

struct DBoleto {
    const char* caso;
    const char* banco;
    const char* layout;
    const char* convenio;
    const char* nosso_numero;
    const char* carteira;
    // An empty text means the case does not check the free field. Otherwise it must be all 25
    // digits.
    const char* campo_livre;
    // The text as printed, separator included. It may be a hyphen, a point, or absent when the
    // number is printed without its digit, as with 17 digits.
    const char* caixa_nosso_numero;
    const char* caixa_carteira;
    const char* digito;
};

// The free field depends on bank, agreement length and carteira. With six digits it is own number,
// agency, account in eight places and carteira: 12345600123 + 1234 + 00098765 + 17. With seven
// digits it is six zeros, the 17-digit own number and the carteira. With four, the stored 123 is
// first completed to 1234 + 0000123. Bank 085 puts the agreement before its 17-digit number and
// the carteira after it.
const DBoleto d_boletos[] = {
    {"001 agreement of 7 digits", "001", "BANCO DO BRASIL", "1234567", "12345670000000123", "17",
     "0000001234567000000012317", "12345670000000123", "17", "0"},
    {"001 agreement of 6 digits", "001", "BANCO DO BRASIL", "123456", "12345600123", "17",
     "1234560012312340009876517", "12345600123-4", "17", "4"},
    {"001 agreement of 4 digits, bank digit by Modulo11_BB", "001", "BANCO DO BRASIL", "1234",
     "123", "18", "1234000012312340009876518", "00000000123.6", "18", "6"},
    {"001 other carteira takes the own number whole", "001", "BANCO DO BRASIL", "123456",
     "12345678901", "19", "1234567890112340009876519", "12345678901-X", "19", "X"},
    {"001 other layout keeps six places of carteira", "001", "CECRED", "123456", "12345600123",
     "17", "", "12345600123-4", "17    ", "4"},
    {"085 numbers as stored", "085", "CECRED", "123456", "12345600000000123", "01",
     "1234561234560000000012301", "12345600000000123", "01", "6"},
    {"756 carteira 11 takes the own number", "756", "", "123456", "123", "11",
     "0000000012312340009876511", "00000000123-6", "11", "6"},
    {"756 carteira 17 as bank 001", "756", "CRED CREA", "1234567", "12345670000000123", "17",
     "0000001234567000000012317", "12345670000000123", "17", "0"},
};

TEST(Banco001Boleto, FreeFieldOwnNumberAndBoxes) {
    for (const DBoleto& c : d_boletos) {
        SCOPED_TRACE(c.caso);
        TgbTitulo t;
        d_preenche(t, c.banco);
        t.TipoLayout = QString::fromUtf8(c.layout);
        t.Convenio = QString::fromLatin1(c.convenio);
        t.NossoNumero = QString::fromLatin1(c.nosso_numero);
        t.Carteira = QString::fromLatin1(c.carteira);
        // The box for agency and payee is expected to end in 98765-3. The bank account of the
        // title has digit 0, so the 3 shows that the text comes from the payee code and its own
        // digit, not from the account fields.
        t.Cedente.CodigoCedente = QStringLiteral("98765");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("3");

        // The digit is asked of the title itself, while the free field and the boxes below come
        // from the class found by name. For bank 085 the digit is 6 although its box prints the
        // number without one, so both need their own expectation.
        EXPECT_EQ(t.CalculaDigitoNossoNumero(), QString::fromLatin1(c.digito));
        auto banco = cria_classe_banco(QStringLiteral("TgbBanco") + QString::fromLatin1(c.banco));
        ASSERT_TRUE(banco);
        // The free field is skipped for the case with an empty expectation, but the boxes are
        // still checked after it.
        if (*c.campo_livre) {
            QString campo;
            banco->GetCampoLivreCodigoBarra(t, campo);
            EXPECT_EQ(campo, QString::fromLatin1(c.campo_livre));
        }
        QString agencia, nosso, carteira, especie;
        banco->FormatarBoleto(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, QStringLiteral("1234-5 / 98765-3"));
        EXPECT_EQ(nosso, QString::fromLatin1(c.caixa_nosso_numero));
        EXPECT_EQ(carteira, QString::fromLatin1(c.caixa_carteira));
        EXPECT_EQ(especie, QStringLiteral("DM"));
    }
}

// The bank name has two sources, the TgbBanco object set by code and the class created by name,
// and this test uses both. It also requires that the class announces the six operations by their
// exact names and has a table of occurrences, so renaming an operation breaks it even when the
// method still works.
TEST(Banco001Boleto, NamesModulusAndPublishedOperations) {
    const struct {
        const char* codigo;
        const char* nome;
    } nomes[] = {{"001", "BANCO DO BRASIL S.A."}, {"085", "VIACREDI"}, {"756", "BANCO DO BRASIL"}};
    for (const auto& n : nomes) {
        SCOPED_TRACE(n.codigo);
        TgbBanco banco;
        banco.DefineCodigo(QString::fromLatin1(n.codigo));
        EXPECT_EQ(banco.Nome(), QString::fromLatin1(n.nome));
        auto classe = cria_classe_banco(QStringLiteral("TgbBanco") + QString::fromLatin1(n.codigo));
        ASSERT_TRUE(classe);
        for (const char* op :
             {"GetNomeBanco", "CalcularDigitoNossoNumero", "GetCampoLivreCodigoBarra",
              "FormatarBoleto", "GerarRemessa", "LerRetorno"})
            EXPECT_TRUE(classe->Oferece(QString::fromLatin1(op))) << op;
        EXPECT_FALSE(classe->TabelaOcorrencias().empty());
    }

    // The expected values fit weights 2 to 9 from the right, starting again at 2. For 123 the sum
    // is 3*2 + 2*3 + 1*4 = 16, which leaves 5 when divided by 11: the raw result is 5 and the
    // digit 11 - 5 = 6. A remainder of 0 is the edge case, since 11 is no single digit: raw gives
    // 0 and the digit becomes X. Leading zeros add nothing to the sum.
    const struct {
        const char* valor;
        bool resto;
        const char* esperado;
    } modulos[] = {{"0", false, "X"},          {"0", true, "0"},  {"00000000123", false, "6"},
                   {"00000000123", true, "5"}, {"1", false, "9"}, {"0000000000019", false, "1"}};
    for (const auto& m : modulos)
        EXPECT_EQ(TgbBanco001::Modulo11_BB(QString::fromLatin1(m.valor), 9, m.resto),
                  QString::fromLatin1(m.esperado))
            << m.valor << " raw " << m.resto;
}

// The two dates cover both sides of the restart of the due date factor. 1 January 2020 is day 8121
// counted from 7 October 1997; after 9999 on 21 February 2025 the factor begins again at 1000 on
// the 22nd. The bars read 001, 9, check digit, factor, amount in ten places and free field, so
// with everything else equal the factor and the check digit, 7 against 1, are what differ.
TEST(Banco001Boleto, BarcodeAndTypedLineOfTheWorkedExample) {
    const struct {
        TDataHora vencimento;
        const char* codigo;
        const char* linha;
    } casos[] = {
        {d_dia(1, 1, 2020), "00197812100000123450000001234567000000000117",
         "00190.00009 01234.567004 00000.001172 7 81210000012345"},
        {d_dia(22, 2, 2025), "00191100000000123450000001234567000000000117",
         "00190.00009 01234.567004 00000.001172 1 10000000012345"},
    };
    for (const auto& c : casos) {
        TgbTitulo t;
        d_preenche(t, "001");
        t.Convenio = QStringLiteral("1234567");
        t.NossoNumero = QStringLiteral("12345670000000001");
        t.Carteira = QStringLiteral("17");
        t.DataVencimento = c.vencimento;
        // Multiplying before dividing keeps the cents: 12345 / 100 worked out first would drop the
        // 45. The amount is 123.45, shown as 0000012345 in the bars.
        t.ValorDocumento = 12345 * kUmReal / 100;
        const auto barras = t.CodigoBarras();
        EXPECT_EQ(barras->Codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(barras->LinhaDigitavel(), QString::fromLatin1(c.linha));
    }
}

// ---------------------------------------------------------------------------------------------
// Remittance files

// The lines of a written file: each must be of the given width and end in CR LF.
std::vector<QByteArray> d_linhas(const QString& caminho, int largura) {
    // The checks here are EXPECT and ADD_FAILURE because the ASSERT forms need a function that
    // returns nothing. A file that can't be opened gives an empty list, and the callers stop on
    // their own check of the line count.
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray bytes = f.readAll();
    std::vector<QByteArray> linhas;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        const qsizetype fim = bytes.indexOf("\r\n", inicio);
        // An unfinished last line is reported and left out of the result, so the count the caller
        // compares will be short as well. Leaving the loop is necessary: there is no end from
        // which to move on.
        if (fim < 0) {
            ADD_FAILURE() << "last line without CR LF";
            break;
        }
        linhas.push_back(bytes.mid(inicio, fim - inicio));
        EXPECT_EQ(linhas.back().size(), largura) << "line " << linhas.size();
        // Splitting looks for the pair CR LF, so a lone LF would stay inside a line and could even
        // keep its width right. This check finds it.
        EXPECT_EQ(linhas.back().indexOf('\n'), -1) << "line " << linhas.size();
        inicio = fim + 2;
    }
    return linhas;
}

// A field by its positions as the bank's tables count them (from 1, both ends included).
std::string d_campo(const std::vector<QByteArray>& linhas, int linha, int de, int ate) {
    // A line that doesn't exist yields a text no expected field equals, so the comparison fails
    // with a readable message instead of indexing outside the vector.
    if (linha < 1 || linha > static_cast<int>(linhas.size()))
        return "<no line " + std::to_string(linha) + ">";
    // Positions count from 1 and include both ends, while mid takes a start from 0 and a length.
    // Positions 18 to 32 become mid(17, 15), the fifteen characters "212345678000195". A line that
    // is too short gives a shorter piece, which then fails to match.
    return linhas[static_cast<std::size_t>(linha - 1)].mid(de - 1, ate - de + 1).toStdString();
}

// One expected piece of a file. The text must have exactly ate - de + 1 characters, padding blanks
// included, and may run over several neighbouring fields of the record.
struct DCampo {
    int linha, de, ate;
    const char* esperado;
};

using DAjuste = void (*)(TgbTitulo&, int indice);

// One file to generate and what must be found in it. Only the listed positions are compared, so a
// field that no case lists can change without a failure here.
struct DRemessa {
    const char* caso;
    const char* banco;
    const char* layout;
    TLayoutArquivo arquivo;
    int titulos;
    // Null leaves the titles as d_cobranca builds them. The index starts at 0, which lets a case
    // alter one title of several. Being a plain function pointer, it accepts lambdas only if they
    // capture nothing.
    DAjuste ajuste;
    // Count of all lines, headers and trailers included. In CNAB 240 four lines surround the
    // titles, so one title with segments P, Q and R gives 7 and with P and Q alone 6. In CNAB 400
    // it is one line per title plus two.
    int linhas;
    std::vector<DCampo> campos;
};

// Writes a collection of n titles of the bank through the library's file writer.
void d_cobranca(TgbCobranca& cobranca, const char* banco, const char* layout,
                TLayoutArquivo arquivo, int titulos, DAjuste ajuste, const QString& nome) {
    // No bank is set on the collection; the titles bring it. File number, date and time are fixed
    // because the header shows them: positions 143 to 171 read 1, 02032025, 143015, 000042, 084
    // and five zeros.
    cobranca.NomeArquivo = nome;
    cobranca.NumeroArquivo = 42;
    cobranca.DataArquivo = data_hora(QDateTime(QDate(2025, 3, 2), QTime(14, 30, 15)));
    cobranca.LayoutArquivo = arquivo;
    for (int i = 0; i < titulos; ++i) {
        TgbTitulo t;
        d_preenche(t, banco);
        t.TipoLayout = QString::fromLatin1(layout);
        // Own numbers run 12345600123, 12345600124 and so on, which is how a message or record can
        // be tied to its title. The last digit is i + 3, so the number keeps its eleven digits up
        // to seven titles.
        t.NossoNumero = QStringLiteral("1234560012") + QString::number(i + 3);
        if (ajuste)
            ajuste(t, i);
        // The title lives for this pass of the loop alone, and the adjustment has already run, so
        // what is added here is its final state.
        cobranca.Titulos.AdicionaCopia(t);
    }
}

// The layout tag selects the form of a bank 001 file. "BANCO DO BRASIL" gives P, Q and R for a
// title, batch version 043 and the own number followed by its digit, 123456001234. Other tags give
// P and Q, version 042 and the number without the digit. Segments are numbered through the whole
// batch, not restarted per title: with three titles of three segments the last P is 00007.
const std::vector<DRemessa>& d_remessas_240() {
    static const std::vector<DRemessa> casos = {
        {"001 variant B, one title: P Q R numbered one by one",
         "001",
         "BANCO DO BRASIL",
         laCNAB240,
         1,
         nullptr,
         7,
         {{1, 1, 8, "00100000"},
          {1, 18, 32, "212345678000195"},
          {1, 33, 52, "00123456700190017019"},
          {1, 53, 71, "0123450000000987650"},
          {1, 73, 102, "ZENTORIX COMERCIO LTDA        "},
          {1, 103, 132, "BANCO DO BRASIL S.A.          "},
          {1, 143, 171, "10203202514301500004208400000"},
          {2, 1, 17, "00100011R01  043 "},
          {2, 184, 207, "000000420203202500000000"},
          {3, 1, 17, "0010001300001P 01"},
          {3, 18, 37, "0123450000000987650 "},
          {3, 38, 62, "123456001234        71122"},
          {3, 63, 100, "NF 1001        10032025000000000010000"},
          {3, 101, 117, "00000 02N01032025"},
          {3, 196, 240, "12345600123              3002000090000000000 "},
          {4, 1, 17, "0010001300002Q 01"},
          {4, 18, 73, "1000012345678909JOSE DA CONCEICAO                       "},
          {4, 74, 153,
           "RUA DAS FLORES 100 SALA 2               CENTRO         89140000IBIRAMA        SC"},
          {4, 154, 212, "0000000000000000                                        000"},
          {5, 1, 17, "0010001300003R 01"},
          {5, 66, 89, "000000000000000000000000"},
          {6, 1, 29, "00100015         000005000000"},
          {7, 1, 35, "00199999         000001000007      "}}},
        {"001 variant G, one title: P Q and no R",
         "001",
         "CONVENIO 17",
         laCNAB240,
         1,
         nullptr,
         6,
         {{1, 103, 132, "CONVENIO 17                   "},
          {1, 164, 166, "083"},
          {2, 14, 16, "042"},
          {3, 9, 14, "00001P"},
          {3, 38, 62, "12345600123         11122"},
          {3, 101, 106, "012345"},
          {3, 196, 220, "                         "},
          {3, 224, 227, "2   "},
          {4, 9, 14, "00002Q"},
          {5, 8, 23, "5         000004"},
          {6, 18, 35, "000001000006000000"}}},
        {"001 variant G, two titles numbered 1 to 4",
         "001",
         "CONVENIO 17",
         laCNAB240,
         2,
         nullptr,
         8,
         {{3, 9, 14, "00001P"},
          {4, 9, 14, "00002Q"},
          {5, 9, 14, "00003P"},
          {6, 9, 14, "00004Q"},
          {5, 38, 57, "12345600124         "},
          {7, 18, 23, "000006"},
          {8, 24, 29, "000008"}}},
        {"001 variant B, three titles numbered 1 to 9",
         "001",
         "BANCO DO BRASIL",
         laCNAB240,
         3,
         nullptr,
         13,
         {{9, 9, 14, "00007P"},
          {10, 9, 14, "00008Q"},
          {11, 9, 14, "00009R"},
          {12, 18, 23, "000011"},
          {13, 24, 29, "000013"}}},
        {"protest 3 days: code 2",
         "001",
         "BANCO DO BRASIL",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) { t.DataProtesto = t.DataVencimento + 3; },
         7,
         {{3, 221, 223, "203"}}},
        {"protest 30 days: code 1; write-off after 12 days",
         "001",
         "BANCO DO BRASIL",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) {
             // Positions 221 to 227 should read 1301012: protest code 1 with 30 days, then
             // write-off code 1 with 012 days. The days are not stored anywhere; they come from
             // the distance to the due date. Three days gives protest code 2 in the case before,
             // so the code depends on the length of the term.
             t.DataProtesto = t.DataVencimento + 30;
             t.DataBaixa = t.DataVencimento + 12;
         },
         7,
         {{3, 221, 227, "1301012"}}},
        {"protest 99 days is the last one accepted",
         "001",
         "BANCO DO BRASIL",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) { t.DataProtesto = t.DataVencimento + 99; },
         7,
         {{3, 221, 223, "199"}}},
        {"interest 1.50 without a date in variant G",
         "001",
         "OUTRO",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) { t.ValorMoraJuros = 15000; },
         6,
         {{3, 118, 141, "100000000000000000000150"}}},
        {"interest with a date in variant G; discount with its date",
         "001",
         "OUTRO",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) {
             // Interest and discount are neighbouring groups of code, date and amount: 1, 11032025
             // and 150 cents, then 1, 05032025 and 500 cents. Without an interest date this form
             // writes eight zeros in its place, as the case before shows.
             t.ValorMoraJuros = 15000;
             t.DataMoraJuros = t.DataVencimento + 1;
             t.ValorDesconto = 5 * kUmReal;
             t.DataDesconto = t.DataVencimento - 5;
         },
         6,
         {{3, 118, 165, "111032025000000000000150105032025000000000000500"}}},
        {"interest in variant B never carries a date",
         "001",
         "BANCO DO BRASIL",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) {
             // The same values as in the previous case, under the tag that leaves the interest
             // date out. The eight zeros must stay even though the title has a date, while the
             // amount of 150 cents is still written.
             t.ValorMoraJuros = 15000;
             t.DataMoraJuros = t.DataVencimento + 1;
         },
         7,
         {{3, 118, 141, "100000000000000000000150"}}},
        {"fine 2.00 in variant B: the day after the due date",
         "001",
         "BANCO DO BRASIL",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) { t.ValorMulta = 2 * kUmReal; },
         7,
         {{5, 66, 89, "111032025000000000000200"}}},
        {"fine with a fraction of a cent goes out in whole cents",
         "001",
         "BANCO DO BRASIL",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) { t.ValorMulta = 20050; },
         7,
         {{5, 75, 89, "000000000000201"}}},
        {"17-digit own number with carteira 17 written whole",
         "001",
         "BANCO DO BRASIL",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) {
             // Seventeen digits are the agreement 1234567 plus ten for the sequence. This length
             // takes no check digit, so three blanks follow it in the field of twenty, and the
             // agency positions 101 to 106 become zeros and a blank.
             t.Convenio = QStringLiteral("1234567");
             t.NossoNumero = QStringLiteral("12345670000000123");
         },
         7,
         {{3, 38, 57, "12345670000000123   "},
          {3, 196, 220, "12345670000000123        "},
          {3, 101, 106, "00000 "}}},
        {"carteira 11: zero own number, bank issues, no agency",
         "001",
         "BANCO DO BRASIL",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) { t.Carteira = QStringLiteral("11"); },
         7,
         {{3, 38, 62, "0000000000000000000071111"}, {3, 101, 106, "00000 "}}},
        {"address cut at 40 without accents",
         "001",
         "BANCO DO BRASIL",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) {
             // The street alone is longer than 40 characters, so the cut falls inside "JUNIOR" and
             // the number 1500 disappears. The other values test padding: the postal code 8914 is
             // filled with zeros on the right to 89140000, a state of one letter is aligned to the
             // right, and the payer type tiOutro is written as 9.
             t.Sacado.Endereco.Rua = QStringLiteral("Avenida São João Batista de Oliveira Júnior");
             t.Sacado.Endereco.Numero = QStringLiteral("1500");
             t.Sacado.Endereco.CEP = QStringLiteral("8914");
             t.Sacado.Endereco.Estado = QStringLiteral("S");
             t.Sacado.TipoInscricao = tiOutro;
         },
         7,
         {{4, 74, 113, "AVENIDA SAO JOAO BATISTA DE OLIVEIRA JUN"},
          {4, 129, 136, "89140000"},
          {4, 152, 153, " S"},
          {4, 18, 18, "9"}}},
        {"an unknown document kind goes out as 99",
         "001",
         "BANCO DO BRASIL",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) { t.EspecieDocumento = edWarrant; },
         7,
         {{3, 107, 108, "99"}}},
        {"085 two titles, a fine on the first only",
         "085",
         "CECRED",
         laCNAB240,
         2,
         [](TgbTitulo& t, int i) {
             // The fine belongs to the first title, so it alone gets a segment R. Its P, Q and R
             // are records 1 to 3 and the second title continues with P and Q as 4 and 5, making
             // nine lines. The second amount, 50.25, makes the batch trailer add up 10000 + 5025 =
             // 15025 cents.
             t.NossoNumero = QStringLiteral("1234560000000012") + QString::number(i);
             if (i == 0)
                 t.ValorMulta = 2 * kUmReal;
             else
                 t.ValorDocumento = 5025 * kUmReal / 100;
         },
         9,
         {{1, 1, 8, "08500000"},
          {1, 103, 132, "VIACREDI ALTO VALE            "},
          {1, 164, 166, "087"},
          {2, 1, 3, "085"},
          {2, 14, 16, "045"},
          {3, 9, 14, "00001P"},
          {4, 9, 14, "00002Q"},
          {5, 9, 14, "00003R"},
          {6, 9, 14, "00004P"},
          {7, 9, 14, "00005Q"},
          {5, 66, 89, "111032025000000000000200"},
          {3, 38, 62, "12345600000000120   71122"},
          {3, 101, 106, "012345"},
          {3, 118, 141, "300000000000000000000000"},
          {3, 196, 220, "                         "},
          {6, 86, 100, "000000000005025"},
          {8, 1, 46, "08500015         00000700000700000000000015025"},
          {9, 1, 35, "08599999         000001000009000000"}}},
        {"085 interest code 0 under another tag; protest 1, write-off in blanks",
         "085",
         "VIACREDI",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) {
             // Bank 085 writes these terms differently from bank 001. Three days of protest take
             // code 1, not 2, and the write-off days are padded with blanks, giving "1031  5"
             // where bank 001 would use zeros as in 012.
             t.NossoNumero = QStringLiteral("12345600000000123");
             t.DataProtesto = t.DataVencimento + 3;
             t.DataBaixa = t.DataVencimento + 5;
             t.Carteira = QStringLiteral("11");
         },
         6,
         {{3, 118, 118, "0"}, {3, 221, 227, "1031  5"}, {3, 61, 62, "22"}, {3, 101, 105, "01234"}}},
        {"085 interest with and without a date",
         "085",
         "CECRED",
         laCNAB240,
         2,
         [](TgbTitulo& t, int i) {
             t.ValorMoraJuros = 15000;
             if (i == 0)
                 t.DataMoraJuros = t.DataVencimento + 1;
         },
         8,
         {{3, 118, 141, "111032025000000000000150"}, {5, 118, 141, "300000000000000000000150"}}},
        {"756 in bank 001's layout: records begin 001",
         "756",
         "BANCO DO BRASIL",
         laCNAB240,
         1,
         [](TgbTitulo& t, int) {
             // Although the tag is the one that gives bank 001 a segment R, bank 756 writes P and
             // Q here. It does add the digit to the own number, and it pads the write-off days
             // with blanks: "1  5".
             t.NossoNumero = QStringLiteral("12345600123");
             t.DataBaixa = t.DataVencimento + 5;
         },
         6,
         {{1, 1, 8, "00100000"},
          {1, 103, 132, "VIACREDI                      "},
          {1, 164, 166, "083"},
          {2, 1, 3, "001"},
          {3, 1, 14, "0010001300001P"},
          {3, 38, 58, "123456001234        7"},
          {3, 224, 227, "1  5"},
          {4, 1, 14, "0010001300002Q"},
          {5, 1, 29, "00100015         000004000004"},
          {6, 1, 35, "00199999         000001000006      "}}},
    };
    return casos;
}

// Generates one file per case, with a counter in the name so that a file cannot be mistaken for
// that of an earlier case. A failed ASSERT leaves the whole test, so later cases are not run,
// while a wrong field is reported and the rest go on.
TEST(Banco001Remessa, Cnab240FieldsByPosition) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    int n = 0;
    for (const DRemessa& c : d_remessas_240()) {
        SCOPED_TRACE(c.caso);
        TgbCobranca cobranca;
        const QString nome = pasta.filePath(QStringLiteral("cnab240_%1.rem").arg(++n));
        d_cobranca(cobranca, c.banco, c.layout, c.arquivo, c.titulos, c.ajuste, nome);
        ASSERT_TRUE(cobranca.GeraArquivoRemessa());
        const auto linhas = d_linhas(nome, 240);
        ASSERT_EQ(static_cast<int>(linhas.size()), c.linhas);
        for (const DCampo& f : c.campos)
            EXPECT_EQ(d_campo(linhas, f.linha, f.de, f.ate), std::string(f.esperado))
                << "line " << f.linha << " positions " << f.de << "-" << f.ate;
        // Every record of the batch carries the next number.
        for (int i = 3; i < c.linhas - 1; ++i)
            EXPECT_EQ(std::stoi(d_campo(linhas, i, 9, 13)), i - 2) << "line " << i;
    }
}

const std::vector<DRemessa>& d_remessas_400() {
    static const std::vector<DRemessa> casos = {
        {"001 two titles",
         "001",
         "BANCO DO BRASIL",
         laCNAB400,
         2,
         [](TgbTitulo& t, int i) {
             // The short agency must be completed to 0012 and joined to its digit 5, giving 00125
             // in the header and in the details.
             t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12");
             // as the batch builds it: agreement (9), product (4), carteira (2), variation (3)
             t.Cedente.CodigoCedente = QStringLiteral("001234567001917019");
             // The first title has the short or unusual values: own number 123 is filled to
             // seventeen places, postal code 8 becomes 80000000, a rent document goes out as kind
             // 99, and a company as payer is type 02. The variation 019 in its record comes from
             // the last three digits of the payee code.
             if (i == 0) {
                 t.NossoNumero = QStringLiteral("123");
                 t.Sacado.Endereco.CEP = QStringLiteral("8");
                 t.EspecieDocumento = edAluguel;
                 t.Sacado.TipoInscricao = tiPessoaJuridica;
             } else {
                 // The second title fills the value fields the first leaves at zero. Interest of
                 // 0.1005 is written as 10 cents, the discount date as 050321 and the discount as
                 // 300 cents. Acceptance turns the N of the first title into A.
                 t.DataDesconto = d_dia(5, 3, 2021);
                 t.ValorDesconto = 3 * kUmReal;
                 t.ValorMoraJuros = 1005;
                 t.AceiteDocumento = adSim;
             }
         },
         4,
         // Banco do Brasil's records for an agreement of seven digits: account and agreement in
         // the header (convênio líder at 130-136) and in each detail, of type 7.
         {{1, 1, 26, "01REMESSA01COBRANCA       "},
          {1, 27, 31, "00125"},
          {1, 32, 76, "000987650000000ZENTORIX COMERCIO LTDA        "},
          {1, 77, 107, "001BANCODOBRASIL  0103250000042"},
          {1, 108, 136, "                      1234567"},
          {1, 395, 400, "000001"},
          {2, 1, 22, "7021234567800019500125"},
          {2, 23, 63,
           "0009876501234567"
           "                         "},
          {2, 64, 110, "000000000000001230000    AI 0190000000     1701"},
          {2, 111, 149, "NF 1001   10032500000000100000010000 99"},
          {2, 150, 160, "N0103250000"},
          {2, 161, 192, "00000000000000000000000000000000"},
          {2, 219, 234, "0200012345678909"},
          {2, 235, 271, "JOSE DA CONCEICAO                    "},
          {2, 275, 326, "RUA DAS FLORES 100 SALA 2               CENTRO      "},
          {2, 327, 351, "80000000IBIRAMA        SC"},
          {2, 395, 400, "000002"},
          {3, 64, 80, "00000012345600124"},
          {3, 148, 150, "01A"},
          {3, 161, 192, "00000000000100503210000000000300"},
          {3, 395, 400, "000003"},
          {4, 1, 2, "9 "},
          {4, 395, 400, "000004"}}},
        {"085 header carries its code and bank 001's name",
         "085",
         "CECRED",
         laCNAB400,
         1,
         nullptr,
         3,
         {{1, 77, 94, "085BANCO DO BRASIL"}, {2, 140, 142, "085"}, {3, 395, 400, "000003"}}},
        {"756 header carries its code",
         "756",
         "",
         laCNAB400,
         1,
         [](TgbTitulo& t, int) { t.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado; },
         3,
         {{1, 77, 79, "756"}, {2, 109, 110, "12"}, {2, 140, 142, "756"}}},
    };
    return casos;
}

// Same procedure as for CNAB 240, with lines of 400 characters. There is no batch here: one
// header, one line per title and one trailer, numbered together at positions 395 to 400.
TEST(Banco001Remessa, Cnab400FieldsByPosition) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    int n = 0;
    for (const DRemessa& c : d_remessas_400()) {
        SCOPED_TRACE(c.caso);
        TgbCobranca cobranca;
        const QString nome = pasta.filePath(QStringLiteral("cnab400_%1.rem").arg(++n));
        d_cobranca(cobranca, c.banco, c.layout, c.arquivo, c.titulos, c.ajuste, nome);
        ASSERT_TRUE(cobranca.GeraArquivoRemessa());
        const auto linhas = d_linhas(nome, 400);
        ASSERT_EQ(static_cast<int>(linhas.size()), c.linhas);
        for (const DCampo& f : c.campos)
            EXPECT_EQ(d_campo(linhas, f.linha, f.de, f.ate), std::string(f.esperado))
                << "line " << f.linha << " positions " << f.de << "-" << f.ate;
    }
}

// Banco do Brasil's CNAB 400 file for each length of agreement, read by readers nobody here
// wrote: the agreement of seven digits by @banco-br/cnab_yaml's cnab400/001 layout (detail of
// type 7); the shorter ones by the bank's published detail of type 1 (CBR641), written out below.
// In every detail the agreement stands in its field and the own number is the one of the bars.
struct DConvenio400 {
    const char* convenio;   // as the account keeps it
    const char* sequencia;  // the boleto's running number
    QString nosso_numero;   // composed as the boleto window composes it
    // Counted from 0, as QString::mid takes them. The free field starts at 19 in the 44 digits. A
    // 17-digit own number comes after six zeros, hence 25; one of eleven digits stands right at
    // the start.
    int inicio_barras, largura_barras;  // where the bars carry the own number
};

// The bank's detail of type 1: positions, picture ("9" digits, "X" text) and name.
struct DCampoBanco {
    // Both ends are included and count from 1. The type matters to the test: a '9' field is
    // checked to hold digits and nothing else.
    int de, ate;
    char tipo;
    const char* nome;
};
// The fields follow one another from 1 to 400 with no gap or overlap. With the digit check, this
// makes a record shifted by one place likely to show up as a letter or blank in a numeric field,
// even where no value is compared.
constexpr DCampoBanco d_cbr641[] = {
    {1, 1, '9', "tipo"},           {2, 3, '9', "inscricao"},        {4, 17, '9', "cnpj"},
    {18, 21, '9', "agencia"},      {22, 22, 'X', "dv_agencia"},     {23, 30, '9', "conta"},
    {31, 31, 'X', "dv_conta"},     {32, 37, '9', "convenio"},       {38, 62, 'X', "controle"},
    {63, 73, '9', "nosso_numero"}, {74, 74, 'X', "dv_nosso_numero"}, {75, 78, '9', "prestacao_grupo"},
    {79, 85, 'X', "brancos_prefixo"}, {86, 88, '9', "variacao"},    {89, 101, '9', "caucao_bordero"},
    {102, 106, 'X', "tipo_cobranca"}, {107, 108, '9', "carteira"},  {109, 110, '9', "comando"},
    {111, 120, 'X', "seu_numero"}, {121, 126, '9', "vencimento"},   {127, 139, '9', "valor"},
    {140, 146, '9', "banco_agencia_cobradora"}, {147, 147, 'X', "dv_cobradora"},
    {148, 149, '9', "especie"},    {150, 150, 'X', "aceite"},       {151, 156, '9', "emissao"},
    {157, 218, '9', "instrucoes_valores"}, {219, 220, '9', "inscricao_sacado"},
    {221, 234, '9', "cpf_cnpj_sacado"}, {235, 326, 'X', "sacado"},  {327, 334, '9', "cep"},
    {335, 394, 'X', "cidade_uf_mensagem"}, {395, 400, '9', "sequencial"},
};

TEST(Banco001Remessa, Cnab400LevaOConvenioEmCadaTitulo) {
    // The own number is the agreement plus the sequence filled with zeros: to 17 digits for an
    // agreement of seven, to 11 for the shorter ones. So 15 becomes 12345670000000015, 12345600015
    // or 12340000015.
    const DConvenio400 casos[] = {
        {"1234567", "15", QStringLiteral("12345670000000015"), 25, 17},
        {"123456", "15", QStringLiteral("12345600015"), 19, 11},
        {"1234", "15", QStringLiteral("12340000015"), 19, 11},
    };
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const DConvenio400& c : casos) {
        SCOPED_TRACE(c.convenio);
        const QString convenio = QString::fromLatin1(c.convenio);
        const bool sete = convenio.size() == 7;
        TgbTitulo t;
        d_preenche(t, "001");
        t.Convenio = convenio;
        t.NossoNumero = c.nosso_numero;
        t.SeuNumero = QStringLiteral("PED-77");
        // The printed boleto carries the account as payee code; the batch the agreement code.
        t.Cedente.CodigoCedente = QStringLiteral("98765");
        // The bars and the digit are taken now, while the payee code still holds the account,
        // because the assignment below replaces it. They are the reference: the file must later
        // carry the same own number that the payer's boleto shows.
        const QString barras = t.CodigoBarras()->Codigo;
        ASSERT_EQ(barras.size(), 44);
        QString digito;
        TgbBanco001().CalcularDigitoNossoNumero(t, digito);
        // Builds 18 digits: agreement in nine places, product, carteira and variation, for example
        // 001234567 0019 17 027. The variation differs from the 019 that d_preenche leaves, so
        // finding 027 in the file proves that it was read from this code.
        t.Cedente.CodigoCedente = convenio.rightJustified(9, u'0') + QStringLiteral("0019") + t.Carteira +
                                  QStringLiteral("027");

        TgbCobranca cobranca;
        cobranca.NomeArquivo = pasta.filePath(QStringLiteral("bb400_%1.rem").arg(convenio));
        cobranca.LayoutArquivo = laCNAB400;
        cobranca.NumeroArquivo = 3;
        cobranca.Titulos.AdicionaCopia(t);
        ASSERT_TRUE(cobranca.GeraArquivoRemessa());
        const auto linhas = d_linhas(cobranca.NomeArquivo, 400);
        // Header, one detail, trailer. The check must come before linhas[1] is used.
        ASSERT_EQ(linhas.size(), 3u);
        const std::string detalhe = linhas[1].toStdString();

        // The outside reader runs under Node on the file just written and prints what it read as
        // JSON. The exit code is checked first, with both output streams in the message, because
        // without a valid answer the comparisons below would only report empty fields.
        const test::SaidaPrograma yaml = test::roda_programa(
            QStringLiteral("node"), "tests/support/cnab/confere_cnab_yaml.js",
            {QStringLiteral("400"), QStringLiteral("001"), cobranca.NomeArquivo});
        ASSERT_EQ(yaml.codigo, 0) << yaml.erros.toStdString() << yaml.saida.toStdString();
        QJsonObject header, pacote;
        // Records are picked by name from the list "lidos". One that the reader did not recognise
        // leaves its object empty, and the code below relies on this to tell the two types of
        // detail apart.
        for (const QJsonValue v : QJsonDocument::fromJson(yaml.saida).object().value(u"lidos").toArray()) {
            const QJsonObject o = v.toObject();
            if (o.value(u"registro").toString() == QLatin1String("header_arquivo"))
                header = o.value(u"campos").toObject();
            else if (o.value(u"registro").toString() == QLatin1String("detalhe"))
                pacote = o.value(u"campos").toObject();
        }
        EXPECT_EQ(header.value(u"conta").toString() + header.value(u"conta_dv").toString(), QStringLiteral("000987650"));
        // This header field holds agreements of seven digits. For shorter ones it stays at zeros
        // and the agreement goes to positions 41 to 46, checked at the end of the loop.
        EXPECT_EQ(header.value(u"convenio_lider").toString(), sete ? convenio : QStringLiteral("0000000"));
        if (sete) {
            ASSERT_FALSE(pacote.isEmpty()) << "the detail of type 7 is the package's";
            EXPECT_EQ(pacote.value(u"numero_convenio").toString(), convenio);
            // Compares the file with the bars and not with the text of the case, so the remittance
            // and the printed boleto cannot drift apart without a failure.
            EXPECT_EQ(pacote.value(u"nosso_numero").toString(), barras.mid(c.inicio_barras, c.largura_barras));
            EXPECT_EQ(pacote.value(u"conta").toString(), QStringLiteral("00098765"));
            EXPECT_EQ(pacote.value(u"variacao_carteira").toString(), QStringLiteral("027"));
            EXPECT_EQ(pacote.value(u"uso_empresa").toString().trimmed(), QStringLiteral("PED-77"));
            continue;
        }
        // An empty object is the expected result for short agreements. If the reader did accept
        // the line as its detail, the file would have been written with the wrong type of record.
        EXPECT_TRUE(pacote.isEmpty()) << "a detail of type 1 is not the package's";
        std::map<std::string, std::string> lido;
        // Cuts the detail with the bank's table and keeps the pieces by name for the comparisons
        // below. Numeric fields are checked here one by one, including those with no expected
        // value of their own.
        for (const DCampoBanco& f : d_cbr641) {
            const std::string v = detalhe.substr(static_cast<std::size_t>(f.de - 1), static_cast<std::size_t>(f.ate - f.de + 1));
            lido[f.nome] = v;
            if (f.tipo == '9')
                EXPECT_EQ(v.find_first_not_of("0123456789"), std::string::npos) << f.nome << ": \"" << v << "\"";
        }
        EXPECT_EQ(lido["tipo"], "1");
        // Six places filled with zeros on the left, so the agreement 1234 must appear as 001234,
        // both here and in the header.
        EXPECT_EQ(lido["convenio"], convenio.rightJustified(6, u'0').toStdString());
        EXPECT_EQ(lido["nosso_numero"], barras.mid(c.inicio_barras, c.largura_barras).toStdString());
        EXPECT_EQ(lido["dv_nosso_numero"], digito.toStdString());
        EXPECT_EQ(lido["conta"] + lido["dv_conta"], "000987650");
        EXPECT_EQ(lido["variacao"], "027");
        EXPECT_EQ(lido["controle"], "PED-77                   ");
        EXPECT_EQ(lido["carteira"], "17");
        EXPECT_EQ(d_campo(linhas, 1, 41, 46), convenio.rightJustified(6, u'0').toStdString());
    }
}

// An account without its agreement in the payee code, or with one longer than seven digits,
// stops the file before anything is written.
TEST(Banco001Remessa, Cnab400SemConvenioNaoGravaArquivo) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Four ways to have no usable agreement: empty, all zeros, no digits, and nine significant
    // digits. Length alone is not the fault, since 001234567 also has nine characters but leaves
    // seven once the leading zeros are gone.
    for (const char* codigo : {"", "000000000", "ABC", "123456789"}) {
        SCOPED_TRACE(codigo);
        TgbTitulo t;
        d_preenche(t, "001");
        t.Cedente.CodigoCedente = QString::fromLatin1(codigo);
        TgbCobranca cobranca;
        cobranca.NomeArquivo = pasta.filePath(QStringLiteral("sem.rem"));
        cobranca.LayoutArquivo = laCNAB400;
        cobranca.Titulos.AdicionaCopia(t);
        try {
            cobranca.GeraArquivoRemessa();
            // Reached only if no exception came. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "written";
        } catch (const ErroBoleto& e) {
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("O Convênio do Banco do Brasil não foi informado")))
                << e.mensagem().toStdString();
        }
        // The name is the same in every pass, so a file left by one code would make the following
        // passes fail too.
        EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
    }
}

// A file that must be refused. The message is compared whole, so it also fixes which title is
// named and how the bank is written.
struct DRecusa {
    const char* caso;
    const char* banco;
    const char* layout;
    TLayoutArquivo arquivo;
    int titulos;
    DAjuste ajuste;
    const char* mensagem;
};

// Where a case has more than one title, the fault is put in the second, index 1, whose own number
// is 12345600124. The first title is good, so a check that looked at it alone would let the file
// through, and the number in a CNAB 240 message proves that the right title was found.
const DRecusa d_recusas[] = {
    {"a title of bank 237 in a 001 file", "001", "BANCO DO BRASIL", laCNAB240, 3,
     [](TgbTitulo& t, int i) {
         // The bad title stands between two good ones. The message must name bank 001, that of the
         // file, and not 237, that of the title.
         if (i == 1)
             t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("237"));
     },
     "O título (Nosso Número: 12345600124) não pertence ao banco 001 (BANCO DO BRASIL S.A.)"},
    {"a debit command has no CNAB 240 code", "001", "BANCO DO BRASIL", laCNAB240, 1,
     [](TgbTitulo& t, int) { t.TipoOcorrencia = toRemessaDebitarEmConta; },
     "Ocorrência inválida em remessa - Nosso número: 12345600123"},
    {"protest 120 days after the due date", "001", "BANCO DO BRASIL", laCNAB240, 2,
     [](TgbTitulo& t, int i) {
         // Together with the accepted case of 99 days and the refused one on the due date itself,
         // this marks the limits of 1 to 99.
         if (i == 1)
             t.DataProtesto = t.DataVencimento + 120;
     },
     "Prazo para protesto inválido: o protesto deve ser de 1 a 99 dias após o vencimento - "
     "Nosso número: 12345600124"},
    {"protest on the due date", "085", "CECRED", laCNAB240, 1,
     [](TgbTitulo& t, int) { t.DataProtesto = t.DataVencimento; },
     "Prazo para protesto inválido: o protesto deve ser de 1 a 99 dias após o vencimento - "
     "Nosso número: 12345600123"},
    {"a negative amount", "001", "OUTRO", laCNAB240, 1,
     [](TgbTitulo& t, int) { t.ValorAbatimento = -1; },
     "Valor negativo em remessa - Nosso número: 12345600123"},
    {"a 001 title in a 756 file", "756", "", laCNAB240, 2,
     [](TgbTitulo& t, int i) {
         if (i == 1)
             t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("001"));
     },
     "O título (Nosso Número: 12345600124) não pertence ao banco 001 (BANCO DO BRASIL)"},
    {"a 001 title in a 085 file", "085", "CECRED", laCNAB240, 2,
     [](TgbTitulo& t, int i) {
         if (i == 1)
             t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("001"));
     },
     "O título (Nosso Número: 12345600124) não pertence ao banco 085 (VIACREDI)"},
    {"an occurrence outside the CNAB 400 table", "001", "BANCO DO BRASIL", laCNAB400, 2,
     [](TgbTitulo& t, int i) {
         // CNAB 400 has its own table of occurrences, so a command must be refused when it isn't
         // in that table, whatever other layouts make of it.
         if (i == 1)
             t.TipoOcorrencia = toRemessaConcederDesconto;
     },
     "Ocorrência inválida em remessa - Nosso número: 12345600124"},
    {"a title of another bank in a 001 CNAB 400 file", "001", "BANCO DO BRASIL", laCNAB400, 2,
     [](TgbTitulo& t, int i) {
         if (i == 1)
             t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("085"));
     },
     "Titulo não pertence ao banco 001 - BANCO DO BRASIL S.A."},
    {"a 001 title in a 085 CNAB 400 file", "085", "", laCNAB400, 2,
     [](TgbTitulo& t, int i) {
         if (i == 1)
             t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("001"));
     },
     "Titulo não pertence ao banco 085 - VIACREDI"},
    {"a 001 title in a 756 CNAB 400 file", "756", "", laCNAB400, 2,
     [](TgbTitulo& t, int i) {
         if (i == 1)
             t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("001"));
     },
     "Titulo não pertence ao banco 001 - BANCO DO BRASIL"},
};

// Puts a known file in the place of the remittance before each attempt and requires it to be
// unchanged after the refusal. A writer that opened the file before checking every title would
// leave it empty or half written, and the user would lose the previous remittance.
TEST(Banco001Remessa, RefusalsNameTheTitleAndLeaveTheFileAlone) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray anterior = "arquivo anterior\r\n";
    for (const DRecusa& c : d_recusas) {
        SCOPED_TRACE(c.caso);
        const QString nome = pasta.filePath(QStringLiteral("recusa.rem"));
        {
            // The block closes the file before the generator runs, so the old content is on disk
            // and no handle is open on that path.
            QFile f(nome);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(anterior);
        }
        TgbCobranca cobranca;
        d_cobranca(cobranca, c.banco, c.layout, c.arquivo, c.titulos, c.ajuste, nome);
        try {
            cobranca.GeraArquivoRemessa();
            ADD_FAILURE() << "written without a refusal";
        } catch (const ErroBoleto& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Reading the bytes back covers both dangers at once: a truncated file and one with new
        // records in it.
        EXPECT_EQ(f.readAll(), anterior);
    }
}

// A layout value that is neither CNAB 240 nor CNAB 400 must be refused by all three banks, with a
// message that tells the user what to choose. The path is new for each bank, so the absence of the
// file shows that nothing was created before the refusal.
TEST(Banco001Remessa, OtherLayoutWritesNothing) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const char* banco : {"001", "085", "756"}) {
        TgbCobranca cobranca;
        const QString nome =
            pasta.filePath(QStringLiteral("outro_%1.rem").arg(QLatin1String(banco)));
        d_cobranca(cobranca, banco, "BANCO DO BRASIL", laOutro, 1, nullptr, nome);
        try {
            cobranca.GeraArquivoRemessa();
            ADD_FAILURE() << banco << ": a file without a layout was written";
        } catch (const ErroBoleto& e) {
            // The bank's name is taken from the first title, where the code set by d_preenche
            // defined it, and trimmed. The test therefore follows the name table instead of
            // repeating its texts.
            EXPECT_EQ(e.mensagem(), QStringLiteral("Informe o layout do arquivo remessa (CNAB 240 ou CNAB 400) do banco %1 (%2).")
                                        .arg(QLatin1String(banco), cobranca.Titulos.Items(0).Cedente.ContaBancaria.Banco.Nome().trimmed()));
        }
        EXPECT_FALSE(QFile::exists(nome)) << banco;
    }
}

}  // namespace
}  // namespace zx
