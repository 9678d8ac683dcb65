// The code tables of the CNAB 400 remittances, bank by bank: each command and each document
// kind the bank publishes, written in a real file and read back at the detail's positions.

#include "finance/boletos/gbCobranca.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zx {
namespace {

// Runs of blanks and zeros in the records as the bank's tables write them.
QString t400_brancos(int n) {
    return QString(n, QLatin1Char(' '));
}
QString t400_zeros(int n) {
    return QString(n, QLatin1Char('0'));
}

// The base title behind every expected record below; changing a value here means rewriting the
// whole-record tests. The accents are deliberate: "José da Conceição" must come out as "JOSE DA
// CONCEICAO".
void t400_titulo(TgbTitulo& t, const char* banco) {
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("12345");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("6");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QString::fromLatin1(banco));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("1");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7");
    // The payee is a company and the payer a person, which the records show as "02" and "01"
    // before the registration number. The payer's eleven digits are filled to fourteen,
    // "00012345678909", at every bank compared whole except 275.
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    // Differs from NumeroDocumento so that a record shows which of the two a bank writes before
    // the due date: "PARC 1/3" for 104, 275, 389 and 479, "NF 1001" for 237, 291, 033, 320 and
    // 353.
    t.SeuNumero = QStringLiteral("PARC 1/3");
    t.NossoNumero = QStringLiteral("12345678");
    t.NumeroDocumento = QStringLiteral("NF 1001");
    t.Carteira = QStringLiteral("109");
    // One kind, different codes: the expected details carry it as 01 for bank 237, 09 for 104 and
    // 03 for 389.
    t.EspecieDocumento = edDuplicataMercantil;
    // Written as day, month and two-digit year: 010325 here and 310325 for the due date.
    t.DataDocumento = data_hora(QDate(2025, 3, 1));
    t.DataVencimento = data_hora(QDate(2025, 3, 31));
    // Appears as thirteen digits in cents, "0000000015000".
    t.ValorDocumento = 150 * kUmReal;
}

using T400Ajuste = std::function<void(TgbTitulo&)>;

// Every line of a one-title file, without its CR LF; empty with the message on a refusal.
QStringList t400_arquivo(const char* banco, const T400Ajuste& ajuste, QString* erro = nullptr) {
    // Declared first, so it is destroyed last: the folder and the file in it outlive the QFile
    // below and vanish when the function returns. The records must therefore be copied out before
    // that.
    QTemporaryDir pasta;
    EXPECT_TRUE(pasta.isValid());
    TgbCobranca cob;
    cob.NomeArquivo = pasta.filePath(QStringLiteral("r.rem"));
    cob.LayoutArquivo = laCNAB400;
    cob.NumeroArquivo = 1;
    // 5 March, while some tests set the title's DataProcessamento to 4 March. The expected headers
    // show which one counts: 040325 for 291, 033, 320 and 353 in those tests, 050325 for 104, 237,
    // 275, 389 and 479.
    cob.DataArquivo = data_hora(QDate(2025, 3, 5));
    TgbTitulo t;
    t400_titulo(t, banco);
    // Runs after the base values, so the test's own win, and before the title is added to the
    // list, so the file is made from the adjusted data.
    ajuste(t);
    cob.Titulos.AdicionaCopia(t);
    try {
        EXPECT_TRUE(cob.GeraArquivoRemessa());
    } catch (const ErroBoleto& e) {
        // A caller that passes erro expects a possible refusal and judges the message itself.
        // Without the pointer a refusal fails the test at once, with the message in the output.
        if (erro)
            *erro = e.mensagem();
        else
            ADD_FAILURE() << e.mensagem().toStdString();
        // A refused title must leave no file behind, not even one holding just a header.
        EXPECT_FALSE(QFile::exists(cob.NomeArquivo));
        return {};
    }
    QFile f(cob.NomeArquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList linhas;
    // The last CR LF leaves an empty piece after the split, which is skipped. A blank line in the
    // middle would still hold its CR and so fail the length check.
    for (const QByteArray& l : f.readAll().split('\n')) {
        if (l.isEmpty())
            continue;
        EXPECT_TRUE(l.endsWith('\r'));
        // One byte becomes one character, so the 400 checked next is the record's length in bytes
        // on disk.
        linhas << QString::fromLatin1(l.chopped(1));
        EXPECT_EQ(linhas.back().size(), 400);
    }
    // Header, one detail and trailer at the least; the whole-record tests demand exactly three.
    EXPECT_GE(linhas.size(), 3);
    return linhas;
}

// The detail record (second line) of a one-title file.
QString t400_detalhe(const char* banco, const T400Ajuste& ajuste, QString* erro = nullptr) {
    // value(1) gives an empty string when the file was refused and the list is empty, where an
    // index would run past the end.
    return t400_arquivo(banco, ajuste, erro).value(1);
}

struct T400Ocorrencia {
    TTipoOcorrencia tipo;
    const char* codigo;  // nullptr: refused
};

// Unlike a command, a kind has no refused case here; one that the bank lacks is listed under the
// code it falls back to.
struct T400Especie {
    TEspecieDocumento especie;
    const char* codigo;
};

// The tests fill this by position in braces, so the order of the fields is part of its use.
// Columns count from one.
struct T400Banco {
    const char* banco;
    int ocorrencia_de, especie_de;  // positions of the two codes in the detail
    // Runs before the command or kind under test is set, so it cannot override that value.
    T400Ajuste prepara;
    std::vector<T400Ocorrencia> ocorrencias;
    std::vector<T400Especie> especies;
    // Compared whole with the message, so the tests write it with the base title's own number,
    // 12345678, already in place.
    const char* recusa;  // the refusal of a command without a code, %1 the own number
};

// Writes a complete file for each command and then for each kind, so one entry cannot affect the
// next. In the second loop the command is left as the title has it, or as prepara sets it.
void t400_confere(const T400Banco& b) {
    for (const T400Ocorrencia& o : b.ocorrencias) {
        SCOPED_TRACE(std::string("command ") + std::to_string(o.tipo));
        // New on each pass; otherwise the message of an earlier refusal could satisfy a later
        // comparison.
        QString erro;
        const QString d = t400_detalhe(
            b.banco,
            [&](TgbTitulo& t) {
                b.prepara(t);
                t.TipoOcorrencia = o.tipo;
            },
            &erro);
        // Both branches fail usefully. If an expected code is refused, d is empty and the message
        // is printed; if a command that should be refused goes through, erro stays empty and
        // differs from recusa.
        if (o.codigo)
            EXPECT_EQ(d.mid(b.ocorrencia_de - 1, 2), QLatin1String(o.codigo)) << erro.toStdString();
        else
            EXPECT_EQ(erro, QString::fromUtf8(b.recusa));
    }
    for (const T400Especie& e : b.especies) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(e.especie));
        // No erro is passed, so a kind that is refused is reported as a failure by t400_arquivo
        // itself.
        const QString d = t400_detalhe(b.banco, [&](TgbTitulo& t) {
            b.prepara(t);
            t.EspecieDocumento = e.especie;
        });
        EXPECT_EQ(d.mid(b.especie_de - 1, 2), QLatin1String(e.codigo));
    }
}

TEST(TabelasRemessa400, Banco341) {
    // Command at 109-110 and kind at 148-149. Eight commands have a code and three are refused.
    // Several kinds share one code: both edDuplicataServico and its Indicacao form give 08, while
    // edCheque and edFatura end at 99. This bank's refusal names both the own number and the
    // payer-side "Seu número".
    t400_confere(
        {"341",
         109,
         148,
         [](TgbTitulo&) {},
         {{toRemessaRegistrar, "01"},
          {toRemessaBaixar, "02"},
          {toRemessaConcederAbatimento, "04"},
          {toRemessaCancelarAbatimento, "05"},
          {toRemessaAlterarVencimento, "06"},
          {toRemessaProtestar, "09"},
          {toRemessaCancelarInstrucaoProtesto, "18"},
          {toRemessaDispensarJuros, "47"},
          {toRemessaConcederDesconto, nullptr},
          {toRemessaDebitarEmConta, nullptr},
          {toRemessaOutrasOcorrencias, nullptr}},
         {{edDuplicataMercantil, "01"},
          {edDuplicataMercantialIndicacao, "01"},
          {edNotaPromissoria, "02"},
          {edNotaPromissoriaRural, "02"},
          {edNotaSeguro, "03"},
          {edMensalidadeEscolar, "04"},
          {edRecibo, "05"},
          {edContrato, "06"},
          {edCosseguros, "07"},
          {edDuplicataServico, "08"},
          {edDuplicataServicoIndicacao, "08"},
          {edLetraCambio, "09"},
          {edNotaDebito, "13"},
          {edCheque, "99"},
          {edFatura, "99"}},
         "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: PARC 1/3"});
}

// Bank 104's CNAB 400 file compared whole, record by record: every constant, blank run and
// field at its place.
TEST(TabelasRemessa400, Banco104RecordsWhole) {
    // Two instructions, so that the detail shows them joined in one 30-character field, without
    // accents and in capitals: 11 letters and spaces, two blanks, 13 more and four blanks to fill.
    const QStringList l = t400_arquivo("104", [](TgbTitulo& t) {
        t.Carteira = QStringLiteral("11");
        t.NossoNumero = QStringLiteral("123");
        t.DefineInstrucoes({QStringLiteral("Não receber"), QStringLiteral("após o dia 10")});
    });
    // A refusal returns an empty list, so this must stop the test before l[0] is read. It also
    // rules out extra records.
    ASSERT_EQ(l.size(), 3);
    // The last eleven digits are two numbers: file number 00001 at 390-394 and record number
    // 000001 at 395-400.
    EXPECT_EQ(l[0],
              QStringLiteral(
                  "01REMESSA01COBRANCA       0057000000123457    ZENTORIX COMERCIO LTDA        "
                  "104C ECON FEDERAL 050325") +
                  t400_brancos(289) + QStringLiteral("00001000001"));
    // Own number 123 goes out as ten digits and a final 0, "00000001230". In "1101" the first half
    // is the wallet 11 and the second the command 01. The file number comes back before the record
    // number, now 000002. The pieces must add up to 400 characters, so a changed run of blanks has
    // to be balanced elsewhere.
    EXPECT_EQ(l[1], QStringLiteral("10212345678000195005700000012345") + QStringLiteral("7") +
                        t400_brancos(2) + QStringLiteral("00") + QStringLiteral("PARC 1/3") +
                        t400_brancos(17) + QStringLiteral("00000001230") + t400_brancos(3) +
                        QStringLiteral("NAO RECEBER  APOS O DIA 10    ") + QStringLiteral("1101") +
                        QStringLiteral("PARC 1/3  ") + QStringLiteral("3103250000000015000") +
                        QStringLiteral("10400000") + QStringLiteral("09N010325") + t400_brancos(4) +
                        t400_zeros(58) + QStringLiteral("0100012345678909") +
                        QStringLiteral("JOSE DA CONCEICAO") + t400_brancos(23) +
                        QStringLiteral("RUA SAO JOAO 100") + t400_brancos(24) +
                        QStringLiteral("CENTRO      ") +
                        QStringLiteral("89140000IBIRAMA        SC") + t400_zeros(16) + t400_brancos(22) +
                        QStringLiteral("00001000002"));
    // 1 + 393 + 6 = 400: this trailer has no count or total, just its type and the record number.
    EXPECT_EQ(l[2], QStringLiteral("9") + t400_brancos(393) + QStringLiteral("000003"));
}

// Bank 237's file compared whole: the debit-account block (2-20), the discount date (174-179) and
// the debit notice flag (106) go as the bank's numeric zeros; the fine as its percentage.
TEST(TabelasRemessa400, Banco237RecordsWhole) {
    const QStringList l = t400_arquivo("237", [](TgbTitulo& t) {
        t.Carteira = QStringLiteral("09");
        t.NossoNumero = QStringLiteral("2");
        // Given as an amount but written as a rate: 3.00 of 150.00 is 2 %, which becomes "2" and
        // "0200" in "20200".
        t.ValorMulta = 3 * kUmReal;  // 2 % of 150.00
        // Ten days after the due date, written as "0610": the instruction 06 followed by the
        // number of days.
        t.DataProtesto = t.DataVencimento + 10;
    });
    ASSERT_EQ(l.size(), 3);
    // The payee code 12345 fills 20 digits with zeros on the left, and the file number follows
    // "MX" in seven digits.
    EXPECT_EQ(l[0], QStringLiteral("01REMESSA01COBRANCA       ") + t400_zeros(15) +
                        QStringLiteral("12345") +
                        QStringLiteral("ZENTORIX COMERCIO LTDA        237BRADESCO       050325") +
                        t400_brancos(8) + QStringLiteral("MX0000001") + t400_brancos(277) +
                        QStringLiteral("000001"));
    // The letter P is the own number's check digit. Over wallet 09 and 00000000002, with weights 2
    // to 7 from the right, the sum is 9 x 7 + 2 x 2 = 67, whose remainder by 11 is 1, and that
    // case is written as P. This record has no separate city field, so street, district, city and
    // state share the 40 address columns.
    EXPECT_EQ(l[1],
              QStringLiteral("1") + t400_zeros(19) + QStringLiteral("0009000570012345") +
                  QStringLiteral("7") + QStringLiteral("2") + t400_brancos(24) + QStringLiteral("000") +
                  QStringLiteral("20200") + QStringLiteral("00000000002P") + t400_zeros(10) +
                  QStringLiteral("2N") + t400_brancos(11) + QStringLiteral("0") + t400_brancos(2) +
                  QStringLiteral("01NF 1001   310325") + QStringLiteral("0000000015000") +
                  QStringLiteral("2370000001N010325") + QStringLiteral("0610") + t400_zeros(13) +
                  t400_zeros(6) + t400_zeros(39) + QStringLiteral("0100012345678909") +
                  QStringLiteral("JOSE DA CONCEICAO") + t400_brancos(23) +
                  QStringLiteral("RUA SAO JOAO 100  CENTRO IBIRAMA SC") + t400_brancos(5) + t400_brancos(12) +
                  QStringLiteral("89140000") + t400_brancos(60) + QStringLiteral("000002"));
    EXPECT_EQ(l[2], QStringLiteral("9") + t400_brancos(393) + QStringLiteral("000003"));
}

// Bank 353's file compared whole: the 20-character account block in header and detail, the own
// number filled with zeros on the right, the trailer's count and total.
TEST(TabelasRemessa400, Banco353RecordsWhole) {
    const QStringList l = t400_arquivo("353", [](TgbTitulo& t) {
        // The header must show this date, 040325, and not the file's own 050325.
        t.DataProcessamento = data_hora(QDate(2025, 3, 4));
        // Seven digits, one short of the field, so that the fill is visible: a zero added on the
        // right gives "12345670", where a left fill would give "01234567".
        t.NossoNumero = QStringLiteral("1234567");
    });
    ASSERT_EQ(l.size(), 3);
    // Exactly 20 characters: branch 057 with its digit 1, account 0012345 with its digit 7, then
    // 12345 with three blanks. Kept in one constant because header and detail must carry the same
    // block.
    const QString conta = QStringLiteral("05710012345712345   ");
    // Ends in "001000001": the file number takes three digits here, before the six of the record
    // number.
    EXPECT_EQ(l[0], QStringLiteral("01REMESSA01COBRANCA       ") + conta +
                        QStringLiteral("ZENTORIX COMERCIO LTDA        353SANTANDER      040325") +
                        t400_zeros(16) + t400_brancos(275) + QStringLiteral("001000001"));
    EXPECT_EQ(
        l[1],
        QStringLiteral("10212345678000195") + conta + QStringLiteral("PARC 1/3") + t400_brancos(17) +
            QStringLiteral("12345670") + t400_zeros(6) + t400_brancos(1) + t400_zeros(20) + t400_brancos(4) + t400_zeros(6) +
            QStringLiteral("101NF 1001   3103250000000015000353000000") +
            QStringLiteral("1N010325") + QStringLiteral("0000") + t400_zeros(13) + t400_zeros(6) + t400_zeros(39) +
            QStringLiteral("0100012345678909") + QStringLiteral("JOSE DA CONCEICAO") + t400_brancos(23) +
            QStringLiteral("RUA SAO JOAO 100") + t400_brancos(24) + QStringLiteral("CENTRO      ") +
            QStringLiteral("89140000IBIRAMA        SC") + t400_brancos(40) +
            QStringLiteral("00 000002"));
    // Reads as type 9, count 000001 and total 0000000015000, which is 150.00. The rest is filled
    // with zeros, where bank 275's trailer, otherwise alike, has blanks.
    EXPECT_EQ(l[2], QStringLiteral("90000010000000015000") + t400_zeros(374) + QStringLiteral("000003"));
}

// Banks 291 and 033 share one layout: compared whole, with 033's header without account or file
// number and its detail's payee block.
TEST(TabelasRemessa400, Bancos291e033RecordsWhole) {
    // Builds the expected detail for either bank. They differ in two places only: the ten
    // characters after the registration number, passed as bloco, and the bank code after the
    // amount. Everything else is compared as common to both.
    const auto detalhe = [&](const char* banco, const QString& bloco) {
        return QStringLiteral("10212345678000195") + bloco + QStringLiteral("5710123457") +
               QStringLiteral("PARC 1/3") + t400_brancos(17) + t400_brancos(12) + QStringLiteral("12345678") +
               t400_brancos(25) + QStringLiteral("101NF 1001   3103250000000015000") +
               QLatin1String(banco) + QStringLiteral("0000001N010325") + QStringLiteral("0000") +
               t400_zeros(13) + t400_zeros(6) + t400_zeros(39) + QStringLiteral("0100012345678909") +
               QStringLiteral("JOSE DA CONCEICAO") + t400_brancos(23) +
               QStringLiteral("RUA SAO JOAO 100") + t400_brancos(24) + QStringLiteral("CENTRO      ") +
               QStringLiteral("89140000IBIRAMA        SC") + t400_brancos(43) + QStringLiteral("000002");
    };
    // Shared by both files, so both headers must show 040325.
    const auto ajuste = [](TgbTitulo& t) { t.DataProcessamento = data_hora(QDate(2025, 3, 4)); };
    const QString nome = QStringLiteral("ZENTORIX COMERCIO LTDA        ");

    const QStringList bcn = t400_arquivo("291", ajuste);
    ASSERT_EQ(bcn.size(), 3);
    // Ends in twelve digits: file number 000001, then record number 000001.
    EXPECT_EQ(bcn[0], QStringLiteral("01REMESSA01COBRANCA       ") + t400_brancos(10) +
                          QStringLiteral("5710123457") + nome +
                          QStringLiteral("291BCN            04032501600BPI") + t400_brancos(280) +
                          QStringLiteral("000001000001"));
    // For 291 the ten-character block stays blank; 033 below fills it with zeros.
    EXPECT_EQ(bcn[1], detalhe("291", t400_brancos(10)));
    EXPECT_EQ(bcn[2], QStringLiteral("9") + t400_brancos(393) + QStringLiteral("000003"));

    const QStringList banespa = t400_arquivo("033", ajuste);
    ASSERT_EQ(banespa.size(), 3);
    // The 20 columns that hold the account for 291 carry a 0 and nineteen blanks here. The blanks
    // after "BPI" grow from 280 to 286, because the six digits of the file number are left out.
    EXPECT_EQ(banespa[0], QStringLiteral("01REMESSA01COBRANCA       0") + t400_brancos(10) + t400_brancos(9) +
                              nome + QStringLiteral("033BANESPA        04032501600BPI") +
                              t400_brancos(286) + QStringLiteral("000001"));
    EXPECT_EQ(banespa[1], detalhe("033", t400_zeros(10)));
    EXPECT_EQ(banespa[2], QStringLiteral("9") + t400_brancos(393) + QStringLiteral("000003"));
}

// Bank 320: BCN's layout with its payee code in place of the account, the own number filled
// with zeros on the right, "009" closing the detail; its command and kind tables.
TEST(TabelasRemessa400, Banco320RecordsWholeAndTables) {
    // A short own number makes the direction of the fill plain: "678" must become "67800000".
    const QStringList l = t400_arquivo("320", [](TgbTitulo& t) {
        t.DataProcessamento = data_hora(QDate(2025, 3, 4));
        t.NossoNumero = QStringLiteral("678");
    });
    ASSERT_EQ(l.size(), 3);
    // The payee code 12345 stands right-aligned in ten columns, with ten blanks after it where the
    // account would be. Columns 109 to 115 hold zeros, although the file's number is 1.
    EXPECT_EQ(l[0],
              QStringLiteral("01REMESSA01COBRANCA            12345") + t400_brancos(10) +
                  QStringLiteral("ZENTORIX COMERCIO LTDA        320BIC BANCO      04032501600BPI") +
                  t400_zeros(7) + t400_brancos(279) + QStringLiteral("000001"));
    // The same ten-column payee code follows the registration number. "009000002" at the end is
    // the constant 009 and record number 2.
    EXPECT_EQ(l[1], QStringLiteral("10212345678000195     12345") + t400_brancos(10) +
                        QStringLiteral("PARC 1/3") + t400_brancos(17) + QStringLiteral("67800000") +
                        t400_brancos(37) +
                        QStringLiteral("101NF 1001   31032500000000150003200000001N010325") +
                        QStringLiteral("0000") + t400_zeros(13) + t400_zeros(6) + t400_zeros(39) +
                        QStringLiteral("0100012345678909") + QStringLiteral("JOSE DA CONCEICAO") +
                        t400_brancos(23) + QStringLiteral("RUA SAO JOAO 100") + t400_brancos(24) +
                        QStringLiteral("CENTRO      89140000IBIRAMA        SC") + t400_brancos(40) +
                        QStringLiteral("009000002"));
    EXPECT_EQ(l[2], QStringLiteral("9") + t400_brancos(393) + QStringLiteral("000003"));

    // Same columns as 341 but another table: toRemessaDispensarJuros is 11 instead of 47,
    // edLetraCambio 10 instead of 09, and edDuplicataServico 11 instead of 08. The refusal gives
    // only the own number, so the message cannot be shared between the two banks.
    t400_confere({"320",
                  109,
                  148,
                  [](TgbTitulo&) {},
                  {{toRemessaRegistrar, "01"},
                   {toRemessaBaixar, "02"},
                   {toRemessaConcederAbatimento, "04"},
                   {toRemessaCancelarAbatimento, "05"},
                   {toRemessaAlterarVencimento, "06"},
                   {toRemessaProtestar, "09"},
                   {toRemessaDispensarJuros, "11"},
                   {toRemessaAlterarNumeroControle, nullptr},
                   {toRemessaConcederDesconto, nullptr}},
                  {{edDuplicataMercantil, "01"},
                   {edNotaPromissoria, "02"},
                   {edRecibo, "05"},
                   {edLetraCambio, "10"},
                   {edDuplicataServico, "11"},
                   {edOutros, "99"},
                   {edCheque, "99"},
                   {edFatura, "99"}},
                  "Ocorrência inválida em remessa - Nosso número: 12345678"});
}

// Bank 275 compared whole: the CPF's nine digits, "000" and its check digits, the discount date
// "999999" when there is none, "007" closing the detail, the trailer's count and total.
TEST(TabelasRemessa400, Banco275RecordsWhole) {
    // DataProcessamento is not set here, and the header shows the file's own date, 050325.
    const QStringList l =
        t400_arquivo("275", [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("1234567"); });
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0],
              QStringLiteral("01REMESSA01COBRANCA       0005700012345") + t400_brancos(7) +
                  QStringLiteral("ZENTORIX COMERCIO LTDA        275BANCO REAL S.A.05032501600BPI") +
                  t400_brancos(286) + QStringLiteral("000001"));
    // The payer's 12345678909 becomes "12345678900009": nine digits, 000, then 09. The other banks
    // put the three zeros in front. The base title has no discount, hence "999999" as its date,
    // while the discount amount stays zero.
    EXPECT_EQ(l[1], QStringLiteral("102123456780001950005700012345") + t400_brancos(7) +
                        QStringLiteral("PARC 1/3") + t400_brancos(17) + QStringLiteral("0012345670000") +
                        t400_zeros(13) + t400_brancos(7) + t400_zeros(9) + t400_brancos(3) +
                        QStringLiteral("901PARC 1/3  3103250000000015000275000000") +
                        QStringLiteral("1N01032500  0") + t400_zeros(12) + QStringLiteral("999999") +
                        t400_zeros(39) + QStringLiteral("0112345678900009") +
                        QStringLiteral("JOSE DA CONCEICAO") + t400_brancos(23) +
                        QStringLiteral("RUA SAO JOAO 100") + t400_brancos(24) +
                        QStringLiteral("CENTRO      89140000IBIRAMA        SC") + t400_brancos(40) +
                        QStringLiteral("007000002"));
    // Type 9, one title and 150.00 in cents, then blanks up to the record number.
    EXPECT_EQ(l[2],
              QStringLiteral("90000010000000015000") + t400_brancos(374) + QStringLiteral("000003"));
}

// Bank 389 compared whole: the payee's registration twice, the account again in four digits, the
// own number with its digit, zeros where interest, discount, IOF and rebate would go, the file
// number left-aligned in the header.
TEST(TabelasRemessa400, Banco389RecordsWhole) {
    const QStringList l = t400_arquivo("389", [](TgbTitulo& t) {
        // Interest and discount are given on purpose: the run of 58 zeros in the detail proves
        // that this bank's record leaves both out instead of merely receiving none.
        t.ValorMoraJuros = 5 * kUmReal;
        t.ValorDesconto = 2 * kUmReal;
    });
    ASSERT_EQ(l.size(), 3);
    // The file number appears as "1" and four blanks, not filled with zeros, so it is the one
    // number in this header that is not zero-filled on the left.
    EXPECT_EQ(l[0], QStringLiteral("01REMESSA01COBRANCA       0057012345678000195 ") +
                        QStringLiteral("ZENTORIX COMERCIO LTDA        389BANCANTIL      050325") +
                        t400_brancos(281) + QStringLiteral("01600   1    000001"));
    // The account 12345 is cut to its last four digits, "2345", and own number 12345678 becomes
    // ten digits and a final 0. The payee's second registration has fifteen digits, one leading
    // zero more than the first.
    EXPECT_EQ(l[1], QStringLiteral("10212345678000195") + QStringLiteral("00570012345000123456") +
                        QStringLiteral("PARC 1/3") + t400_brancos(17) + QStringLiteral("2345") +
                        QStringLiteral("00123456780") + t400_brancos(5) +
                        QStringLiteral("012345678000195") + t400_zeros(10) +
                        QStringLiteral("101PARC 1/3  3103250000000015000389000000") +
                        QStringLiteral("3N0103250000") + t400_zeros(58) +
                        QStringLiteral("0100012345678909") + QStringLiteral("JOSE DA CONCEICAO") +
                        t400_brancos(23) + QStringLiteral("RUA SAO JOAO 100") + t400_brancos(24) +
                        QStringLiteral("CENTRO      89140000IBIRAMA        SC") + t400_brancos(42) +
                        QStringLiteral("1000002"));
    EXPECT_EQ(l[2], QStringLiteral("9") + t400_brancos(393) + QStringLiteral("000003"));
}

// Bank 479 compared whole: the discount twice, "R$", the letters of the kind, the address with
// its district, "07" and the number moved to 395-400 where header and trailer carry theirs.
TEST(TabelasRemessa400, Banco479RecordsWhole) {
    const QStringList l = t400_arquivo("479", [](TgbTitulo& t) {
        // 12.34, an amount with cents that stands out among the zeros; dividing last keeps the
        // cents.
        t.ValorDesconto = 1234 * kUmReal / 100;
        t.EspecieDocumento = edRecibo;
    });
    ASSERT_EQ(l.size(), 3);
    // Eight zeros stand among the blanks between "BPI" and the record number, so the two runs of
    // 91 and 187 blanks cannot be merged.
    EXPECT_EQ(l[0],
              QStringLiteral("01REMESSA01COBRANCA       00100012345") + t400_brancos(9) +
                  QStringLiteral("ZENTORIX COMERCIO LTDA        479BANKBOSTON     05032501600BPI") +
                  t400_brancos(91) + t400_zeros(8) + t400_brancos(187) + QStringLiteral("000001"));
    // The discount comes first in nine digits, "000001234", right after own number 012345678, and
    // later in thirteen, "0000000001234". edRecibo is written as the letters "RE" where other
    // banks have two digits. Since the district is joined to the street after a dash, the twelve
    // columns that would hold it stay blank.
    EXPECT_EQ(l[1], QStringLiteral("10212345678000195") + t400_brancos(20) + QStringLiteral("PARC 1/3") +
                        t400_brancos(17) + QStringLiteral("012345678000001234") + t400_brancos(1) +
                        QStringLiteral("R$  ") + t400_brancos(20) +
                        QStringLiteral("301PARC 1/3  3103250000000015000479") + t400_zeros(5) +
                        QStringLiteral("REN01032500") + t400_brancos(2) + t400_zeros(6) +
                        QStringLiteral("0000000001234") + t400_zeros(26) +
                        QStringLiteral("0100012345678909") + QStringLiteral("JOSE DA CONCEICAO") +
                        t400_brancos(23) + QStringLiteral("RUA SAO JOAO 100  - CENTRO") + t400_brancos(11) +
                        t400_brancos(12) + QStringLiteral("89140000IBIRAMA        SC") + t400_brancos(43) +
                        QStringLiteral("07") + t400_brancos(16) + QStringLiteral("000002"));
    EXPECT_EQ(l[2], QStringLiteral("9") + t400_brancos(393) + QStringLiteral("000003"));
}

}  // namespace
}  // namespace zx
