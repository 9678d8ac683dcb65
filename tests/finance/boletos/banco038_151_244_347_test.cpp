// Banks 038, 151, 244 and 347, which print boletos but take no bank file: own-number digits, free
// fields and boxes worked by hand, numbers that would lose digits in the barcode, the refusal of
// every remittance and return, and the printed boleto whose bars zbarimg reads.

#include "finance/boletos/banks/gbCob151.h"
#include "finance/boletos/gbCobranca.h"
#include "support/cnab/boleto_pdf_teste.h"
#include "support/cnab/programas_cnab.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx {
namespace {

// Fills a title for one of four banks, lets that bank's class work out digit, free field and
// printed boxes, and compares them with constant tables. The shared path is s038_preenche for the
// common data, then the test's own carteira and own number, then the title's methods or
// s038_caixas, which asks the class built by s038_classe. One table of boletos serves two tests:
// the first takes the barcode digits from the library, the second reads them back from a PDF.
// Other tests expect an ErroBoleto, compare its text, and check that files, titles or layout stay
// as they were.
struct S038Conta {
    const char* banco;
    const char* agencia;
    const char* conta;
    const char* digito_conta;
    const char* codigo_cedente;
    const char* digito_cedente;
};

// Leaves Carteira, NossoNumero and SeuNumero alone, so a caller that needs them sets them itself.
// It does set EspecieDocumento and the whole account, so a test that varies one of those must do
// it after this call or its change is overwritten.
void s038_preenche(TgbTitulo& t, const S038Conta& c) {
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QLatin1String(c.banco));
    t.Cedente.ContaBancaria.CodigoAgencia = QLatin1String(c.agencia);
    t.Cedente.ContaBancaria.NumeroConta = QLatin1String(c.conta);
    t.Cedente.ContaBancaria.DigitoConta = QLatin1String(c.digito_conta);
    t.Cedente.CodigoCedente = QLatin1String(c.codigo_cedente);
    t.Cedente.DigitoCodigoCedente = QLatin1String(c.digito_cedente);
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.NumeroDocumento = QStringLiteral("NF 1001");
    t.EspecieDocumento = edDuplicataMercantil;
    // Fixed dates and a fixed amount keep the barcode the same from run to run; nothing here
    // depends on today's date.
    t.DataDocumento = data_hora(QDate(2025, 3, 1));
    t.DataVencimento = data_hora(QDate(2025, 3, 31));
    t.ValorDocumento = 150 * kUmReal + 2500;
}

// The tables below keep pointers to these four constants, so they have to stay at namespace scope,
// defined before the tables. Agency 12 is shorter than the bank's field, which makes the padding
// visible: 012 in the free field.
const S038Conta s038_038 = {"038", "12", "3456", "7", "4711", "5"};
const S038Conta s038_151 = {"151", "1234", "56789", "0", "4711", "5"};
const S038Conta s038_244 = {"244", "12", "3456", "7", "4711", "5"};
const S038Conta s038_347 = {"347", "12", "3456", "7", "4711", "5"};

// Each row is one title with the results expected for it. For bank 038 the free field of own
// number 123 splits as 1, agency 012, account 003456, account digit 7, own number 00000000123, its
// digit 6 and 00, which makes 25 places. The carteira is not in it: rows with "17", "1" and an
// empty carteira all start with the same 1.
struct S038Boleto {
    const S038Conta* conta;
    const char* carteira;
    const char* nosso_numero;
    // Matters for bank 244 with carteira 80: the 13 places after the carteira then hold this
    // number instead of the own number. Seu número 99 gives 0120047115, 80 and 0000000000099,
    // while the box still prints own number 123 with its digit 6.
    const char* seu_numero;
    // For bank 347 this digit appears only in the box. Own number 123 has digit 7, but its free
    // field reads 012, 00004711, 000000123 and 00000, with no 7 in it.
    const char* digito;
    const char* campo_livre;  // null: the bank gives none
    const char* caixa_agencia;
    const char* caixa_nosso_numero;
    // Blanks on the right count: bank 038 fills three places, so an empty carteira is expected as
    // three blanks, and the other banks fill two, so "5" becomes "5 ".
    const char* caixa_carteira;
};

// Worked by hand from each bank's rules; the second case of a bank gives the digit "0".
const S038Boleto s038_boletos[] = {
    {&s038_038, "17", "123", "", "6", "1012003456700000000123600", "012/003456-7", "00000000123-6",
     "17 "},
    {&s038_038, "1", "99999999999", "", "7", "1012003456799999999999700", "012/003456-7",
     "99999999999-7", "1  "},
    {&s038_038, "", "000000000000055", "", "8", "1012003456700000000055800", "012/003456-7",
     "00000000055-8", "   "},
    {&s038_151, "17", "123", "", "1", nullptr, "1234.00000004711.5", "0000000123.1", "17"},
    {&s038_151, "5", "1", "", "0", nullptr, "1234.00000004711.5", "0000000001.0", "5 "},
    {&s038_244, "17", "123", "", "6", "0120047115170000001236000", "0012.00000004711.5",
     "0000000123.6", "17"},
    {&s038_244, "17", "999999", "", "0", "0120047115170009999990000", "0012.00000004711.5",
     "0000999999.0", "17"},
    {&s038_244, "80", "123", "99", "6", "0120047115800000000000099", "0012.00000004711.5",
     "0000000123.6", "80"},
    {&s038_347, "17", "123", "", "7", "0120000471100000012300000", "0012.00000004711.5",
     "0000000123.7", "17"},
    {&s038_347, "9", "42", "", "0", "0120000471100000004200000", "0012.00000004711.5",
     "0000000042.0", "9 "},
};

// Builds the class from its name, so "038" asks for TgbBanco038. The caller owns the object;
// callers test the pointer before or while relying on it, because a name the factory does not know
// must show up as a failed test.
std::unique_ptr<TgbClasseBanco> s038_classe(const char* banco) {
    return cria_classe_banco(QStringLiteral("TgbBanco") + QLatin1String(banco));
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this helper, so the
// calling test goes on with empty strings after the failure has been recorded.
void s038_caixas(const TgbTitulo& t, QString& agencia, QString& nosso, QString& carteira,
                 QString& especie) {
    // The bank comes from the title itself, so the boxes are always asked of the class that
    // matches the account filled in by s038_preenche.
    const auto classe = s038_classe(qPrintable(t.Cedente.ContaBancaria.Banco.Codigo()));
    ASSERT_TRUE(classe);
    // The marker shows whether the bank really writes each box. Bank 038 is expected to give an
    // empty espécie, and without the "x" a class that never touched that string would pass as
    // well.
    agencia = nosso = carteira = especie = QStringLiteral("x");
    classe->FormatarBoleto(t, agencia, nosso, carteira, especie);
}

// Takes each row through the digit, the barcode and the boxes. The checks are EXPECT, so one wrong
// value does not hide the others of the same row, and SCOPED_TRACE names the row that failed.
TEST(BancosSoBoleto, DigitoCampoLivreECaixas) {
    for (const S038Boleto& c : s038_boletos) {
        SCOPED_TRACE(std::string(c.conta->banco) + " carteira " + c.carteira + " nosso número " +
                     c.nosso_numero);
        TgbTitulo t;
        s038_preenche(t, *c.conta);
        t.Carteira = QLatin1String(c.carteira);
        t.NossoNumero = QLatin1String(c.nosso_numero);
        t.SeuNumero = QLatin1String(c.seu_numero);
        EXPECT_EQ(t.CalculaDigitoNossoNumero(), QLatin1String(c.digito));
        // Bank 151 has null here and is skipped, since CodigoBarras throws for it and the
        // exception would end the test before the remaining rows.
        if (c.campo_livre) {
            const auto codigo = t.CodigoBarras();
            // The 44 digits open with 19 of common data: bank 3, currency 1, check digit 1,
            // due-date factor 4 and amount 10. The 25 from index 19 on are the bank's free field.
            EXPECT_EQ(codigo->Codigo.mid(19), QLatin1String(c.campo_livre));
            EXPECT_EQ(codigo->Codigo.left(3), QLatin1String(c.conta->banco));
            // the bank's own check of the 44 digits, made apart from the library
            const auto lido =
                test::roda_python("tests/support/cnab/leitor_cnab.py",
                                  {QStringLiteral("--codigo-barras"), codigo->Codigo});
            EXPECT_EQ(lido.codigo, 0) << lido.erros.toStdString();
        }
        QString agencia, nosso, carteira, especie;
        s038_caixas(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, QLatin1String(c.caixa_agencia));
        EXPECT_EQ(nosso, QLatin1String(c.caixa_nosso_numero));
        EXPECT_EQ(carteira, QLatin1String(c.caixa_carteira));
    }
}

// Tests the sum behind the digit on its own, so a wrong weight can be told from a wrong last step.
// The numbers agree with the digits in the table: 259 leaves 9 when divided by ten, and 10 - 9 = 1
// for own number 123; 230 leaves 0, and the digit for own number 1 is 0.
TEST(Banco151, SomaPonderadaDoNossoNumero) {
    TgbTitulo t;
    s038_preenche(t, s038_151);
    t.NossoNumero = QStringLiteral("123");
    EXPECT_EQ(TgbBanco151().soma_nosso_numero(t), 259);
    t.NossoNumero = QStringLiteral("1");
    EXPECT_EQ(TgbBanco151().soma_nosso_numero(t), 230);
}

// An empty texto is an expectation too: the bank must clear the espécie box for that kind of
// document.
struct S038Especie {
    const char* banco;
    TEspecieDocumento especie;
    const char* texto;
};

// The same kind prints differently by bank, so a row cannot be copied from one to another. A rural
// duplicata is "DR" for 151, "01" for 244 and blank for 347; a service duplicata is "01" for 244
// but "08" for 347.
const S038Especie s038_especies[] = {
    {"038", edDuplicataMercantil, ""},
    {"038", edRecibo, ""},
    {"151", edAluguel, "AL"},
    {"151", edApoliceSeguro, "AP"},
    {"151", edContribuicaoConfederativa, "CC"},
    {"151", edDuplicataMercantil, "DM"},
    {"151", edDuplicataRural, "DR"},
    {"151", edDuplicataServico, "DS"},
    {"151", edFatura, "FT"},
    {"151", edLetraCambio, "LC"},
    {"151", edNotaDebito, "ND"},
    {"151", edNotaPromissoria, "NP"},
    {"151", edNotaPromissoriaRural, "NPR"},
    {"151", edNotaSeguro, "NS"},
    {"151", edRecibo, "RC"},
    {"151", edTriplicataMercantil, "TM"},
    {"151", edTriplicataServico, "TS"},
    {"151", edDuplicataMercantialIndicacao, ""},
    {"151", edCheque, ""},
    {"151", edOutros, ""},
    {"244", edDuplicataMercantil, "01"},
    {"244", edDuplicataMercantialIndicacao, "01"},
    {"244", edDuplicataRural, "01"},
    {"244", edDuplicataServico, "01"},
    {"244", edDuplicataServicoIndicacao, "01"},
    {"244", edNotaPromissoria, "02"},
    {"244", edNotaPromissoriaRural, "02"},
    {"244", edNotaSeguro, "03"},
    {"244", edRecibo, "05"},
    {"244", edFatura, ""},
    {"244", edOutros, ""},
    {"347", edDuplicataMercantil, "01"},
    {"347", edDuplicataMercantialIndicacao, "01"},
    {"347", edDuplicataServico, "08"},
    {"347", edDuplicataServicoIndicacao, "08"},
    {"347", edNotaSeguro, "03"},
    {"347", edRecibo, "05"},
    {"347", edDuplicataRural, ""},
    {"347", edNotaPromissoria, ""},
    {"347", edOutros, ""},
};

TEST(BancosSoBoleto, EspecieImpressaPelaTabelaDoBanco) {
    for (const S038Especie& c : s038_especies) {
        SCOPED_TRACE(std::string(c.banco) + " espécie " + std::to_string(c.especie));
        TgbTitulo t;
        s038_preenche(t, {c.banco, "12", "3456", "7", "4711", "5"});
        t.Carteira = QStringLiteral("17");
        t.NossoNumero = QStringLiteral("123");
        // Has to follow s038_preenche, which sets duplicata mercantil on every title.
        t.EspecieDocumento = c.especie;
        QString agencia, nosso, carteira, especie;
        s038_caixas(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(especie, QString::fromUtf8(c.texto));
    }
}

// Each row breaks one field of a title that is otherwise accepted, so the refusal can only come
// from that field.
struct S038Longo {
    const S038Conta* conta;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they need
    // has to be written inside them.
    void (*ajusta)(TgbTitulo&);
    const char* campo;  // the field the refusal names
    bool caixas;        // the boxes print it with its digits too
};

// Cut on the left, each would put another agency, account or title in the barcode.
const S038Longo s038_longos[] = {
    {&s038_038, [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("123456789012"); },
     "Nosso número '123456789012' não cabe nos 11 dígitos", true},
    {&s038_038,
     [](TgbTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234"); },
     "Agência '1234' não cabe nos 3 dígitos", true},
    {&s038_038,
     [](TgbTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567"); },
     "Conta '1234567' não cabe nos 6 dígitos", true},
    {&s038_151, [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("1234567890"); },
     "Nosso número '1234567890' não cabe nos 9 dígitos", true},
    {&s038_151,
     [](TgbTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567890"); },
     "Conta '1234567890' não cabe nos 9 dígitos", true},
    {&s038_244, [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("1234567"); },
     "Nosso número '1234567' não cabe nos 6 dígitos", true},
    {&s038_244, [](TgbTitulo& t) { t.Carteira = QStringLiteral("180"); },
     "Carteira '180' não cabe nos 2 dígitos", false},
    {&s038_244, [](TgbTitulo& t) { t.Cedente.CodigoCedente = QStringLiteral("1234567"); },
     "Código do cedente '1234567' não cabe nos 6 dígitos", false},
    {&s038_347, [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("1234567"); },
     "Nosso número '1234567' não cabe nos 6 dígitos", true},
    {&s038_347, [](TgbTitulo& t) { t.Cedente.CodigoCedente = QStringLiteral("123456789"); },
     "Código do cedente '123456789' não cabe nos 8 dígitos", false},
};

// Checks both ends of the limit: one digit too many is refused, and leading zeros that push the
// text past the width are not. A bank 038 own number has 11 places, so 123456789012 with its 12
// digits must throw.
TEST(BancosSoBoleto, NumeroQueNaoCabeNoBoletoERecusado) {
    for (const S038Longo& c : s038_longos) {
        SCOPED_TRACE(c.campo);
        TgbTitulo t;
        s038_preenche(t, *c.conta);
        t.Carteira = QStringLiteral("17");
        t.NossoNumero = QStringLiteral("123");
        // Runs last, because some rows replace the carteira or the own number set just above.
        c.ajusta(t);
        QString mensagem;
        try {
            // the barcode where the bank has one, else the digit and the boxes
            if (QLatin1String(c.conta->banco) == QLatin1String("151")) {
                // The digit stands in for the barcode here: CodigoBarras refuses bank 151 whatever
                // the number, so it would never reach the width check.
                t.CalculaDigitoNossoNumero();
            } else {
                t.CodigoBarras();
            }
        } catch (const ErroBoleto& e) {
            mensagem = e.mensagem();
        }
        // If nothing is thrown, mensagem is still empty and this fails, so the try block needs no
        // failure of its own. The text is decoded as UTF-8 because it has accents, which
        // QLatin1String would garble.
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.campo))) << mensagem.toStdString();
        // The message must also identify the title by its own number, even when the field refused
        // is another one, such as the agency.
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Nosso número: ") + t.NossoNumero))
            << mensagem.toStdString();
        QString agencia, nosso, carteira, especie;
        const auto classe = s038_classe(c.conta->banco);
        // Rows with false are those where the carteira or the cedente code is too long for banks
        // 244 and 347; for them only the barcode is checked.
        if (c.caixas)
            EXPECT_THROW(classe->FormatarBoleto(t, agencia, nosso, carteira, especie), ErroBoleto);
    }
    // zeros on the left are no digits of the number
    TgbTitulo t;
    // Each field is longer than its place by zeros alone: 017 for two places, 0000000123 for six
    // and 0012 for three. The result must equal the free field of the plain 17, 123 and 12 in the
    // table.
    s038_preenche(t, s038_244);
    t.Carteira = QStringLiteral("017");
    t.NossoNumero = QStringLiteral("0000000123");
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0012");
    EXPECT_EQ(t.CodigoBarras()->Codigo.mid(19), QStringLiteral("0120047115170000001236000"));
}

// A letter must stop the digit from being computed at all, for each of the four banks.
TEST(BancosSoBoleto, NumeroComLetraNaoTemDigito) {
    for (const S038Conta* conta : {&s038_038, &s038_151, &s038_244, &s038_347}) {
        SCOPED_TRACE(conta->banco);
        TgbTitulo t;
        s038_preenche(t, *conta);
        t.Carteira = QStringLiteral("17");
        t.NossoNumero = QStringLiteral("12A");
        try {
            t.CalculaDigitoNossoNumero();
            // Reached only when no exception came. It records the failure without leaving the
            // loop, so the other banks are still tried.
            ADD_FAILURE() << "digit computed";
        } catch (const ErroBoleto& e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("não é um número válido")))
                << e.mensagem().toStdString();
        }
    }
}

// The return refusal is stored whole for each bank because its wording is not the same for all
// four; the remittance refusal is, and its test builds it from codigo and nome.
struct S038Banco {
    const char* codigo;
    const char* nome;
    const char* recusa_retorno;
};

const S038Banco s038_bancos[] = {
    {"038", "BANESTADO",
     "Processamento de arquivo retorno não está disponível para o banco 038 - BANESTADO"},
    {"151", "Nossa Caixa",
     "Processamento de arquivo retorno não está disponível para o banco 151 - Nossa Caixa"},
    {"244", "Banco Cidade",
     "Processamento de arquivo retorno não está disponível para o banco 244 - Banco Cidade"},
    {"347", "SUDAMERIS",
     "Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"},
};

TEST(BancosSoBoleto, NomeEOperacoesPublicadas) {
    for (const S038Banco& b : s038_bancos) {
        SCOPED_TRACE(b.codigo);
        TgbBanco banco;
        // Passes the code through an integer, which drops the leading zero: "038" goes in as "38"
        // and has to come back from Codigo as "038".
        banco.DefineCodigo(QString::number(QString::fromLatin1(b.codigo).toInt()));
        EXPECT_EQ(banco.Codigo(), QLatin1String(b.codigo));
        EXPECT_EQ(banco.Nome(), QString::fromUtf8(b.nome));
        const auto classe = s038_classe(b.codigo);
        ASSERT_TRUE(classe);
        // List equality also compares order, so moving an operation fails the test. GerarRemessa
        // and LerRetorno are listed although the tests below expect both to be refused.
        EXPECT_EQ(
            classe->OperacoesPublicadas(),
            QStringList({"GetNomeBanco", "CalcularDigitoNossoNumero", "GetCampoLivreCodigoBarra",
                         "FormatarBoleto", "GerarRemessa", "LerRetorno"}));
        EXPECT_TRUE(classe->TabelaOcorrencias().empty());
    }
}

// Runs each bank with each of three layouts, since the refusal must not depend on the layout
// chosen.
TEST(BancosSoBoleto, RemessaRecusadaSemTocarNoArquivo) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const S038Banco& b : s038_bancos) {
        for (const TLayoutArquivo layout : {laCNAB400, laCNAB240, laOutro}) {
            SCOPED_TRACE(std::string(b.codigo) + " layout " + std::to_string(layout));
            const QString nome = pasta.filePath(QStringLiteral("cobranca.rem"));
            {
                // WriteOnly truncates, so each round starts from the same content under the same
                // name. The inner block destroys the QFile, which flushes and closes it before the
                // library is given the path.
                QFile anterior(nome);
                ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
                anterior.write("remessa anterior\r\n");
            }
            TgbCobranca cob;
            cob.NomeArquivo = nome;
            cob.LayoutArquivo = layout;
            cob.NumeroArquivo = 1;
            cob.DataArquivo = data_hora(QDate(2025, 3, 5));
            TgbTitulo t;
            s038_preenche(t, {b.codigo, "12", "3456", "7", "4711", "5"});
            t.Carteira = QStringLiteral("17");
            t.NossoNumero = QStringLiteral("123");
            cob.Titulos.AdicionaCopia(t);
            QString mensagem;
            try {
                cob.GeraArquivoRemessa();
            } catch (const ErroBoleto& e) {
                mensagem = e.mensagem();
            }
            EXPECT_EQ(mensagem, QStringLiteral("Geração de arquivo remessa não está disponível "
                                               "para o banco %1 - %2")
                                    .arg(QLatin1String(b.codigo), QString::fromUtf8(b.nome)));
            QFile depois(nome);
            ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
            // Comparing the exact bytes catches a file emptied on opening as well as one written
            // over or added to.
            EXPECT_EQ(depois.readAll(), QByteArray("remessa anterior\r\n"));
            EXPECT_EQ(cob.Titulos.Count(), 1);
        }
    }
}

// Feeds three inputs to each bank: a 400-column file of three lines, a single 240-column line and
// no lines at all. All three must give the same refusal, so not even the empty list may pass as a
// file with nothing to read.
TEST(BancosSoBoleto, RetornoRecusadoSemPerderOsTitulos) {
    // One record type digit and 399 zeros make exactly the 400 columns of a detail line.
    const QString detalhe400 = QStringLiteral("1") + QString(399, u'0');
    const QStringList arquivos[] = {
        {QStringLiteral("02RETORNO01COBRANCA").leftJustified(400), detalhe400,
         QStringLiteral("9").leftJustified(400)},
        {QString(240, u'0')},
        {},
    };
    for (const S038Banco& b : s038_bancos) {
        for (const QStringList& linhas : arquivos) {
            SCOPED_TRACE(std::string(b.codigo) + " " + std::to_string(linhas.size()) + " linhas");
            TgbCobranca cob;
            TgbTitulo ja_lido;
            ja_lido.NossoNumero = QStringLiteral("123");
            cob.Titulos.AdicionaCopia(ja_lido);
            cob.LayoutArquivo = laCNAB400;
            QString mensagem;
            try {
                cob.LerRetorno(QLatin1String(b.codigo), linhas);
            } catch (const ErroBoleto& e) {
                mensagem = e.mensagem();
            }
            EXPECT_EQ(mensagem, QString::fromUtf8(b.recusa_retorno));
            // ASSERT rather than EXPECT, because the next line reads item 0 and needs it to exist.
            ASSERT_EQ(cob.Titulos.Count(), 1);
            EXPECT_EQ(cob.Titulos.Items(0).NossoNumero, QStringLiteral("123"));
            // Most telling for the 240-column line: the layout must stay as the caller set it and
            // not be switched to suit the input.
            EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
        }
    }
}

// Follows the same rows through the printed page, so an error in drawing the bars shows even when
// the digits from CodigoBarras are right. Rows without a free field have no barcode and are left
// out.
TEST(BancosSoBoleto, PdfComBarrasLidasPeloZbarimg) {
    for (const S038Boleto& c : s038_boletos) {
        if (!c.campo_livre)
            continue;
        SCOPED_TRACE(std::string(c.conta->banco) + " carteira " + c.carteira + " nosso número " +
                     c.nosso_numero);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        TgbTitulo t;
        s038_preenche(t, *c.conta);
        t.Carteira = QLatin1String(c.carteira);
        t.NossoNumero = QLatin1String(c.nosso_numero);
        t.SeuNumero = QLatin1String(c.seu_numero);
        QString lido;
        // Must come before the text check below, which opens boleto.pdf in the same folder. The
        // macro ends the test if the helper fails fatally, so lido is not compared when nothing
        // was read.
        ASSERT_NO_FATAL_FAILURE(test::le_barras_boleto(t, pasta.path(), lido));
        EXPECT_EQ(lido.left(4), QLatin1String(c.conta->banco) + u'9');
        EXPECT_EQ(lido.mid(19), QLatin1String(c.campo_livre));
        // the bank's boxes reach the page
        const QString texto = test::texto_pdf(pasta.filePath(QStringLiteral("boleto.pdf")));
        EXPECT_TRUE(texto.contains(QLatin1String(c.caixa_agencia))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QLatin1String(c.caixa_nosso_numero)));
    }
}

// Asks for the barcode first and the PDF second, and expects the same message from both.
TEST(Banco151, BoletoRecusadoSemDeixarArquivo) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TgbTitulo t;
    s038_preenche(t, s038_151);
    t.NossoNumero = QStringLiteral("123");
    const QString mensagem = QStringLiteral(
        "Geração de boleto bancário não está disponível para o banco 151 - Nossa Caixa");
    for (int passo = 0; passo < 2; ++passo) {
        SCOPED_TRACE(passo == 0 ? "código de barras" : "PDF");
        // Declared inside the loop, so the message of the first pass cannot satisfy the second if
        // that one does not throw.
        QString lida;
        try {
            if (passo == 0)
                t.CodigoBarras();
            else
                t.SalvaBoletoPDF(pasta.path(), QStringLiteral("nossa_caixa.pdf"));
        } catch (const ErroBoleto& e) {
            lida = e.mensagem();
        }
        EXPECT_EQ(lida, mensagem);
    }
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("nossa_caixa.pdf"))));
    // The whole folder must be empty, which also rules out a partial or temporary file under
    // another name.
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
}

}  // namespace
}  // namespace zx
