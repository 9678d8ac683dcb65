// Banks 275 (Banco Real) and 021 (BANESTES): own-number digits, free fields and printed boxes;
// the CNAB 400 remittances read back by the independent reader (tests/support/cnab/leitor_cnab.py)
// with every refusal; the CNAB 400 returns of hand-made files under
// tests/fixtures/cnab/retorno275_021, good and broken; the printed boleto's bars read by zbarimg.

#include "finance/boletos/banks/gbCob021.h"
#include "finance/boletos/banks/gbCob275.h"
#include "finance/boletos/gbCobranca.h"
#include "support/cnab/boleto_pdf_teste.h"
#include "support/cnab/programas_cnab.h"
#include "support/cnab/registros_lidos.h"

#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace zx {
namespace {

// Takes day, month and year in the order Brazilian dates are written and turns them round for
// QDate, so b2_dia(31, 3, 2025) is 31 March 2025. A TDataHora of 0 stands for "no date" throughout
// these tests.
TDataHora b2_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// The argument is in centavos, not reais: b2_reais(15025) is R$ 150,25. The worth of one centavo
// is worked out first and then multiplied, so the expected amounts stay whole numbers and can be
// compared exactly.
TMoeda b2_reais(std::int64_t centavos_) {
    return centavos_ * (kUmReal / 100);
}

// Fills a title that both banks accept for a remittance and a boleto, so that a test changes just
// the fields it is about. Changes must come after this call, since it writes over every field it
// sets. Many expected texts below depend on these values, so a new value here moves them too.
void b2_preenche(TgbTitulo& t, const char* banco) {
    const bool real = QLatin1String(banco) == QLatin1String("275");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QLatin1String(banco));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    // 275 has a seven-digit account that fills its place in the free field; 021 has a shorter one,
    // so the zeros put on its left are seen as well.
    t.Cedente.ContaBancaria.NumeroConta = real ? QStringLiteral("1234567") : QStringLiteral("4567");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("8");
    // For 021 the printed agency box shows this code and its digit, while the free field takes
    // NumeroConta. Both are 4567 in the base title, so only a test that changes the account can
    // tell which one was used.
    t.Cedente.CodigoCedente = QStringLiteral("4567");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("1");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Carteira = QStringLiteral("1");
    t.NossoNumero = QStringLiteral("123");
    t.SeuNumero = QStringLiteral("PARC 1/3");
    t.DataDocumento = b2_dia(1, 3, 2025);
    t.DataVencimento = b2_dia(31, 3, 2025);
    t.ValorDocumento = b2_reais(15025);
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    // Four digits are enough for a remittance: the reader finds the CEP filled with zeros on the
    // right, 8914 becoming 89140000.
    t.Sacado.Endereco.CEP = QStringLiteral("8914");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
}

// ---------------------------------------------------------------- boleto side

TEST(Banco275e021Boleto, DigitosCamposLivresECaixas) {
    // One row gives the agency, account and own number that replace those of the base title, then
    // the results expected from them: the own-number digit, the 25 digits of the free field and
    // the two printed boxes.
    struct Caso {
        const char* banco;
        const char* agencia;
        const char* conta;
        const char* nosso_numero;
        const char* digito;
        const char* campo_livre;
        const char* agencia_codigo;
        const char* nosso_impresso;
    };
    // 275: modulo 10 over own number 9(15), agency and account; the free field ends in the own
    // number 9(13). 021: modulo 11 twice; the free field ends in its double digit.
    const Caso casos[] = {
        {"275", "0057", "1234567", "123", "8", "0057123456780000000000123", "0057/1234567-8",
         "000000000000123-8"},
        {"275", "1", "1", "1", "6", "0001000000180000000000001", "0001/0000001-8",
         "000000000000001-6"},
        {"021", "0057", "1", "6", "4", "0000000600000000001202178", "0057/00000004567-1",
         "00000006-4"},
        {"021", "0057", "1", "37", "0", "0000003700000000001202106", "0057/00000004567-1",
         "00000037-0"},
        {"021", "0057", "1", "1000", "4", "0000100000000000001202100", "0057/00000004567-1",
         "00001000-4"},
        {"021", "0057", "4567", "12345678", "0", "1234567800000004567202140", "0057/00000004567-1",
         "12345678-0"},
        {"021", "12", "4567", "1", "1", "0000000100000004567202178", "0012/00000004567-1",
         "00000001-1"},
    };
    for (const Caso& c : casos) {
        // The bank alone would not tell the rows apart, so the own number goes into the trace too.
        SCOPED_TRACE(std::string(c.banco) + " " + c.nosso_numero);
        TgbTitulo t;
        b2_preenche(t, c.banco);
        // The three fields are replaced after b2_preenche, which would otherwise put its own
        // values back. Short values such as agency "1" check the zeros added on the left: it must
        // come out as 0001.
        t.Cedente.ContaBancaria.CodigoAgencia = QLatin1String(c.agencia);
        t.Cedente.ContaBancaria.NumeroConta = QLatin1String(c.conta);
        t.NossoNumero = QLatin1String(c.nosso_numero);
        // For 275 with agency 1, account 1 and own number 1, the three ones weigh 2, 1 and 1; the
        // sum is 4 and the digit 10 - 4 = 6. For 021 with own number 6, 6 x 2 = 12 leaves 1 and
        // gives a first digit 0; then 60 gives 6 x 3 = 18, which leaves 7, and 11 - 7 = 4. Only
        // that second digit is returned.
        EXPECT_EQ(t.CalculaDigitoNossoNumero(), QLatin1String(c.digito));
        std::unique_ptr<TgbClasseBanco> banco =
            cria_classe_banco(QStringLiteral("TgbBanco") + QLatin1String(c.banco));
        // The class is found by its name, built from the bank's code. A name that finds none must
        // stop the test here, because the next lines use the pointer.
        ASSERT_TRUE(banco);
        QString campo;
        banco->GetCampoLivreCodigoBarra(t, campo);
        // 275 is agency (4), account (7), account digit (1) and own number (13). In the first row
        // the account digit and the own-number digit are both 8; the second row tells them apart,
        // with 8 in the field and 6 as the own number's digit. 021 is own number (8), account
        // (11), "2", "021" and the two check digits. Both add up to 25.
        EXPECT_EQ(campo, QLatin1String(c.campo_livre));
        // the 44 digits carry the free field after the bank, currency, digit, factor and value
        EXPECT_EQ(t.CodigoBarras()->Codigo.mid(19), QLatin1String(c.campo_livre));
        // The starting values make the call prove itself: "x" must be replaced in both boxes, the
        // empty carteira must be filled from the title, and "DM" must be cleared.
        QString agencia = QStringLiteral("x"), nosso = QStringLiteral("x"), carteira,
                especie = QStringLiteral("DM");
        banco->FormatarBoleto(t, agencia, nosso, carteira, especie);
        // In the 021 rows the account varies between 1 and 4567 but the box stays at
        // 00000004567-1, since it is made from the cedente's code and digit. For 275 the box
        // follows the account.
        EXPECT_EQ(agencia, QLatin1String(c.agencia_codigo));
        EXPECT_EQ(nosso, QLatin1String(c.nosso_impresso));
        EXPECT_EQ(carteira, QStringLiteral("1"));
        EXPECT_EQ(especie, QString());
    }
}

TEST(Banco275e021Boleto, DuploDigitoDoBanestes) {
    // The first row in full: modulo 10 sums 6 + 2 + 2 + 2 + 2 = 14, so the first digit is 6.
    // Modulo 11 with weights 2 to 7 over the digits and that 6 sums 78, which leaves 1 and has no
    // single digit. With 7 in its place the sum is 80, which leaves 3, and 11 - 3 = 8: hence "78".
    // In the third row the second sum is 33, which leaves 0, and the digit is 0.
    const std::pair<const char*, const char*> casos[] = {
        {"00000006000000000012021", "78"},  // d1 6 gives remainder 1: bumped to 7
        {"00000037000000000012021", "06"},  // d1 9 bumped to 0
        {"00001000000000000012021", "00"},
        {"12345678000000045672021", "40"},
    };
    for (const auto& [digitos, esperado] : casos)
        EXPECT_EQ(CalcularDuploDigito(QLatin1String(digitos)), QLatin1String(esperado)) << digitos;
}

// The bank's name is looked up by code in TgbBanco, and the refusal messages tested further down
// carry the same names after the code.
TEST(Banco275e021Boleto, NomesEOperacoesPublicadas) {
    const std::pair<const char*, const char*> bancos[] = {{"275", "Banco Real S.A."},
                                                          {"021", "BANESTES"}};
    for (const auto& [codigo, nome] : bancos) {
        SCOPED_TRACE(codigo);
        TgbBanco banco;
        banco.DefineCodigo(QLatin1String(codigo));
        EXPECT_EQ(banco.Nome(), QLatin1String(nome));
        const auto classe = cria_classe_banco(QStringLiteral("TgbBanco") + QLatin1String(codigo));
        ASSERT_TRUE(classe);
        // The lists are compared item by item, so the order of the operations counts as well as
        // their names.
        EXPECT_EQ(classe->OperacoesPublicadas(),
                  (QStringList{
                      QStringLiteral("GetNomeBanco"), QStringLiteral("CalcularDigitoNossoNumero"),
                      QStringLiteral("GetCampoLivreCodigoBarra"), QStringLiteral("FormatarBoleto"),
                      QStringLiteral("GerarRemessa"), QStringLiteral("LerRetorno")}));
    }
}

// ---------------------------------------------------------------- remittances

struct B2Arquivo {
    // The message of the ErroBoleto thrown by the writer, empty when the remittance was accepted.
    QString erro;
    // Whether a file was on disk after the attempt. It is looked up after a refusal too, so a test
    // can require that nothing was left behind.
    bool existe = false;
    // The records as written, header first, so the detail of title i is at i + 1. It stays empty,
    // like the two fields below, when there is no file.
    QStringList linhas;
    QJsonObject lido;  // the independent reader's fields
    QString faltas;    // what the reader found wrong
};

using B2Ajuste = std::function<void(TgbTitulo&, int)>;

// Writes the remittance of the titles (changed by `ajusta`, by index), and reads the file back
// as lines and through the independent reader.
B2Arquivo b2_remessa(const char* banco, int titulos, const B2Ajuste& ajusta,
                     TLayoutArquivo layout = laCNAB400) {
    // The folder and the file in it are removed when this function returns, so whatever a test
    // needs from the file has to be copied into the result before that.
    QTemporaryDir pasta;
    TgbCobranca cob;
    cob.NomeArquivo = pasta.filePath(QStringLiteral("remessa.rem"));
    cob.LayoutArquivo = layout;
    // A fixed date keeps the header the same on every run; it is read back as 050325.
    cob.DataArquivo = b2_dia(5, 3, 2025);
    for (int i = 0; i < titulos; ++i) {
        TgbTitulo t;
        b2_preenche(t, banco);
        // The adjustment runs after the base values are set and before the title enters the
        // collection; a change to t after that would come too late to be sure of reaching the
        // file.
        ajusta(t, i);
        cob.Titulos.AdicionaCopia(t);
    }
    B2Arquivo a;
    // Only the library's own refusal is turned into a result. Another kind of exception goes
    // through and fails the test by itself.
    try {
        cob.GeraArquivoRemessa();
    } catch (const ErroBoleto& e) {
        a.erro = e.mensagem();
    }
    a.existe = QFile::exists(cob.NomeArquivo);
    if (!a.existe)
        return a;
    a.linhas = linhas_arquivo_banco(cob.NomeArquivo);
    // A line break after the last record would leave an empty last item; without this step the
    // counts of lines in the tests would be one too many.
    if (!a.linhas.isEmpty() && a.linhas.last().isEmpty())
        a.linhas.removeLast();
    // The reader is a separate program, so a wrong position in the writer is not hidden by the
    // same mistake when reading. It is told to read 400-byte records whatever layout was asked
    // for, which holds as long as the other layouts are refused before a file exists.
    const test::SaidaPrograma lido = test::roda_python(
        "tests/support/cnab/leitor_cnab.py",
        {QStringLiteral("--banco"), QLatin1String(banco), QStringLiteral("--layout"),
         QStringLiteral("400"), QStringLiteral("--arquivo"), QStringLiteral("remessa"),
         cob.NomeArquivo});
    // Output that is not valid JSON gives an empty object here rather than an error, which is one
    // reason why tests check faltas before they look at fields.
    a.lido = QJsonDocument::fromJson(lido.saida).object();
    a.faltas = QString::fromUtf8(lido.erros);
    // A reader that fails without writing anything would look like a clean run. With this text, an
    // empty faltas means that it ended with code 0 and had nothing to report.
    if (lido.codigo != 0 && a.faltas.isEmpty())
        a.faltas = QStringLiteral("o leitor não terminou");
    return a;
}

// The index counts from 0 among the records of one kind, so detail 0 is the second line of the
// file.
QString b2_campo(const B2Arquivo& a, const char* registro, int indice, const char* campo) {
    const auto registros = test::registros_lidos(a.lido, registro);
    // A record that is not there gives a text that matches no expected value, so the comparison
    // fails with a readable message instead of an access past the end.
    if (indice >= static_cast<int>(registros.size()))
        return QStringLiteral("<sem registro>");
    return test::campo_lido(registros[static_cast<std::size_t>(indice)], campo);
}

TEST(Banco275Remessa, CabecalhoDetalheETrailerLidosPeloLeitor) {
    const B2Arquivo a = b2_remessa("275", 2, [](TgbTitulo& t, int i) {
        t.ValorDocumento = i == 0 ? b2_reais(1000) : b2_reais(555);
        t.NossoNumero = QString::number(123 + i);
    });
    // These three checks stop the test because the fields mean little when the file was refused or
    // misread. Four lines are the header, two details and the trailer.
    ASSERT_EQ(a.erro, QString());
    ASSERT_EQ(a.faltas, QString());
    ASSERT_EQ(a.linhas.size(), 4);
    EXPECT_EQ(b2_campo(a, "header", 0, "agencia"), QStringLiteral("0057"));
    EXPECT_EQ(b2_campo(a, "header", 0, "conta"), QStringLiteral("1234567"));
    // Names go out in capitals and without accents, as the address below also shows.
    EXPECT_EQ(b2_campo(a, "header", 0, "nome_cedente").trimmed(),
              QStringLiteral("ZENTORIX COMERCIO LTDA"));
    EXPECT_EQ(b2_campo(a, "header", 0, "data_gravacao"), QStringLiteral("050325"));
    // The file carries the own number in 7 digits, while the free field has room for 13 and the
    // printed box for 15.
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "nosso_numero"), QStringLiteral("0000123"));
    EXPECT_EQ(b2_campo(a, "detalhe", 1, "nosso_numero"), QStringLiteral("0000124"));
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "uso_empresa").trimmed(), QStringLiteral("PARC 1/3"));
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "numero_documento"), QStringLiteral("PARC 1/3  "));
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "vencimento"), QStringLiteral("310325"));
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "data_emissao"), QStringLiteral("010325"));
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "codigo_movimento"), QStringLiteral("01"));
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "cep_sacado"), QStringLiteral("89140000"));
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "endereco_sacado").trimmed(),
              QStringLiteral("RUA SAO JOAO 100 SALA 2"));
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "uf_sacado"), QStringLiteral("SC"));
    // The sequence counts all records, the header being 1, so the second detail is number 3.
    EXPECT_EQ(b2_campo(a, "detalhe", 1, "sequencial"), QStringLiteral("000003"));
    // the trailer: '9', the titles, their total, 374 blanks and its sequence
    EXPECT_EQ(a.linhas[3], QStringLiteral("9000002") + QStringLiteral("0000000001555") +
                               QString(374, QLatin1Char(' ')) + QStringLiteral("000004"));
}

TEST(Banco275Remessa, CamposDoDetalhe) {
    // A row changes one title and names the one detail field to look at, with the exact text
    // expected there, blanks and zeros included.
    struct Caso {
        const char* nome;
        B2Ajuste ajusta;
        const char* campo;
        const char* esperado;
    };
    // Builds the adjustment for a protest a number of days after the due date. The number is
    // captured by value because the inner function is used after this one has returned. The rows
    // fix what the field shows: 3 days or a date before the due date give "00", 4 gives "4 " with
    // the blank on the right, and 12 gives "12".
    const auto protesto = [](int dias) {
        return [dias](TgbTitulo& t, int) { t.DataProtesto = t.DataVencimento + dias; };
    };
    const Caso casos[] = {
        {"cedente CPF",
         [](TgbTitulo& t, int) {
             // The 11 digits of a CPF are split in the 14-digit field: the first nine, then 000,
             // then the two check digits. 12345678901 becomes 123456789 000 01. The payer's CPF is
             // treated the same way.
             t.Cedente.TipoInscricao = tiPessoaFisica;
             t.Cedente.NumeroCPFCGC = QStringLiteral("12345678901");
         },
         "cpf_cnpj_cedente", "12345678900001"},
        {"cedente CNPJ de 13 dígitos",
         [](TgbTitulo& t, int) { t.Cedente.NumeroCPFCGC = QStringLiteral("1234567000188"); },
         "cpf_cnpj_cedente", "01234567000188"},
        {"sacado CPF", [](TgbTitulo&, int) {}, "cpf_cnpj_sacado", "12345678900009"},
        {"sacado outro",
         [](TgbTitulo& t, int) {
             // Neither CPF nor CNPJ: the number is not split but filled with zeros on the left to
             // 14 digits, as is the CNPJ of 13 digits above.
             t.Sacado.TipoInscricao = tiOutro;
             t.Sacado.NumeroCPFCGC = QStringLiteral("123");
         },
         "cpf_cnpj_sacado", "00000000000123"},
        {"tipo do sacado outro", [](TgbTitulo& t, int) { t.Sacado.TipoInscricao = tiOutro; },
         "tipo_inscricao_sacado", "03"},
        {"protesto em 3 dias", protesto(3), "dias_protesto", "00"},
        {"protesto em 4 dias", protesto(4), "dias_protesto", "4 "},
        {"protesto em 5 dias", protesto(5), "dias_protesto", "5 "},
        {"protesto em 12 dias", protesto(12), "dias_protesto", "12"},
        {"protesto em 99 dias", protesto(99), "dias_protesto", "99"},
        {"protesto antes do vencimento", protesto(-20), "dias_protesto", "00"},
        {"sem protesto", [](TgbTitulo&, int) {}, "dias_protesto", "00"},
        {"sem desconto", [](TgbTitulo&, int) {}, "data_desconto", "999999"},
        {"desconto até 20/03/2025",
         [](TgbTitulo& t, int) {
             // With a date the field is day, month and two-digit year; a title without a discount
             // shows 999999 instead of zeros.
             t.DataDesconto = b2_dia(20, 3, 2025);
             t.ValorDesconto = b2_reais(200);
         },
         "data_desconto", "200325"},
        {"valor do desconto", [](TgbTitulo& t, int) { t.ValorDesconto = b2_reais(200); },
         "valor_desconto", "0000000000200"},
        {"juros de 1,50", [](TgbTitulo& t, int) { t.ValorMoraJuros = b2_reais(150); },
         "valor_juros", "000000000150"},
        {"IOF", [](TgbTitulo& t, int) { t.ValorIOF = b2_reais(1); }, "valor_iof", "0000000000001"},
        {"abatimento", [](TgbTitulo& t, int) { t.ValorAbatimento = b2_reais(1000); },
         "valor_abatimento", "0000000001000"},
        {"conceder desconto",
         [](TgbTitulo& t, int) { t.TipoOcorrencia = toRemessaConcederDesconto; },
         "codigo_movimento", "17"},
        {"baixar", [](TgbTitulo& t, int) { t.TipoOcorrencia = toRemessaBaixar; },
         "codigo_movimento", "02"},
        {"alterar vencimento",
         [](TgbTitulo& t, int) { t.TipoOcorrencia = toRemessaAlterarVencimento; },
         "codigo_movimento", "06"},
        {"alterar número de controle",
         [](TgbTitulo& t, int) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; },
         "codigo_movimento", "07"},
        {"sustar protesto",
         [](TgbTitulo& t, int) { t.TipoOcorrencia = toRemessaCancelarInstrucaoProtesto; },
         "codigo_movimento", "10"},
        {"recibo", [](TgbTitulo& t, int) { t.EspecieDocumento = edRecibo; }, "especie", "05"},
        {"duplicata rural", [](TgbTitulo& t, int) { t.EspecieDocumento = edDuplicataRural; },
         "especie", "01"},
        {"duplicata de serviço por indicação",
         [](TgbTitulo& t, int) { t.EspecieDocumento = edDuplicataServicoIndicacao; }, "especie",
         "08"},
        {"nota de seguro", [](TgbTitulo& t, int) { t.EspecieDocumento = edNotaSeguro; }, "especie",
         "03"},
        {"aluguel, sem código", [](TgbTitulo& t, int) { t.EspecieDocumento = edAluguel; },
         "especie", "99"},
        {"aceite", [](TgbTitulo& t, int) { t.AceiteDocumento = adSim; }, "aceite", "A"},
        {"estado de uma letra",
         [](TgbTitulo& t, int) { t.Sacado.Endereco.Estado = QStringLiteral("S"); }, "uf_sacado",
         " S"},
    };
    // one file, one title per case
    const int n = static_cast<int>(std::size(casos));
    // Title i takes the change of row i, so detail i answers for row i. Capturing by reference
    // works because b2_remessa has called the function for the last time before it returns.
    const B2Arquivo a = b2_remessa("275", n, [&](TgbTitulo& t, int i) { casos[i].ajusta(t, i); });
    // All rows share the file, so a single refused title leaves none of them to check. Rows that
    // must be refused belong in RemessasRecusadasSemArquivo.
    ASSERT_EQ(a.erro, QString());
    EXPECT_EQ(a.faltas, QString());
    ASSERT_EQ(a.linhas.size(), n + 2);
    for (int i = 0; i < n; ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(b2_campo(a, "detalhe", i, c.campo), QLatin1String(c.esperado));
        // the constant "0" before the interest at 161
        if (QLatin1String(c.campo) == QLatin1String("valor_juros")) {
            // Line i + 1 skips the header, and mid counts from 0, so 160 is position 161. The 13
            // characters are the constant zero and the 12 digits of the interest, 1,50 being 150
            // centavos.
            EXPECT_EQ(a.linhas.value(i + 1).mid(160, 13), QStringLiteral("0000000000150"));
        }
    }
}

TEST(Banco021Remessa, CabecalhoDetalheETrailerLidosPeloLeitor) {
    // The three titles cover two own numbers and two kinds of payer: the first title has own
    // number 1, and only the third has a company as payer.
    const B2Arquivo a = b2_remessa("021", 3, [](TgbTitulo& t, int i) {
        t.NossoNumero = i == 0 ? QStringLiteral("1") : QStringLiteral("12345678");
        t.ValorDocumento = b2_reais(123456);
        t.DefineInstrucoes({QStringLiteral("JUROS"), QStringLiteral("MULTA")});
        t.Sacado.TipoInscricao = i == 2 ? tiPessoaJuridica : tiPessoaFisica;
    });
    ASSERT_EQ(a.erro, QString());
    ASSERT_EQ(a.faltas, QString());
    ASSERT_EQ(a.linhas.size(), 5);
    // The account has 10 digits in the remittance, against 11 in the free field.
    EXPECT_EQ(b2_campo(a, "header", 0, "conta"), QStringLiteral("0000004567"));
    EXPECT_EQ(b2_campo(a, "header", 0, "digito_conta"), QStringLiteral("8"));
    EXPECT_EQ(b2_campo(a, "header", 0, "data_gravacao"), QStringLiteral("050325"));
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "nosso_numero"), QStringLiteral("00000001"));
    // The field is two characters wide but holds the single own-number digit with a zero before
    // it: 1 for own number 1, and 0 for 12345678. It is not the double digit of the free field.
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "digito_nosso_numero"), QStringLiteral("01"));
    EXPECT_EQ(b2_campo(a, "detalhe", 1, "digito_nosso_numero"), QStringLiteral("00"));
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "cpf_cnpj_cedente"), QStringLiteral("12345678000195"));
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "tipo_inscricao_sacado"), QStringLiteral("01"));
    EXPECT_EQ(b2_campo(a, "detalhe", 2, "tipo_inscricao_sacado"), QStringLiteral("02"));
    // Here a CPF is simply filled with zeros on the left to 14 digits, unlike the split form that
    // 275 uses.
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "cpf_cnpj_sacado"), QStringLiteral("00012345678909"));
    // The instructions are joined with two blanks between them and filled up to 40 characters: 12
    // of text and 28 blanks.
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "mensagem"),
              QStringLiteral("JUROS  MULTA") + QString(28, QLatin1Char(' ')));
    // The amount has only 10 digits, after three fixed zeros. That width sets the limit of R$
    // 99.999.999,99 tested below.
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "zeros_127") + b2_campo(a, "detalhe", 0, "valor_titulo"),
              QStringLiteral("000") + QStringLiteral("0000123456"));
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "cep_sacado"), QStringLiteral("89140000"));
    EXPECT_EQ(b2_campo(a, "detalhe", 2, "sequencial"), QStringLiteral("000004"));
    // Unlike that of 275, this trailer has neither a count nor a total: 1 + 393 + 6 = 400
    // characters.
    EXPECT_EQ(a.linhas[4],
              QStringLiteral("9") + QString(393, QLatin1Char(' ')) + QStringLiteral("000005"));
}

// Asked for another layout the bank writes no CNAB 400 file in its place, and says why.
TEST(Banco021Remessa, SomenteCNAB400EOutroLayoutRecusadoComAMensagem) {
    const TLayoutArquivo layouts[] = {laCNAB240, laOutro};
    for (TLayoutArquivo layout : layouts) {
        SCOPED_TRACE(layout);
        const B2Arquivo a = b2_remessa(
            "021", 1, [](TgbTitulo&, int) {}, layout);
        EXPECT_EQ(a.erro, QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco 021 - BANESTES"));
        // No lines were read because no file was there: b2_remessa returns before reading when it
        // finds none.
        EXPECT_TRUE(a.linhas.isEmpty());
    }
}

TEST(Banco275e021Remessa, RemessasRecusadasSemArquivo) {
    // A row is one way to have a whole remittance refused, with the exact message. Those about a
    // single title end with its own number, which is how the user finds it among many.
    struct Caso {
        const char* nome;
        const char* banco;
        B2Ajuste ajusta;
        TLayoutArquivo layout;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"275 em CNAB 240", "275", [](TgbTitulo&, int) {}, laCNAB240,
         "CNAB400 é o único layout de cobrança disponível para o banco 275 - Banco Real S.A."},
        {"275 título de outro banco no segundo", "275",
         [](TgbTitulo& t, int i) {
             // The fault is put in the second title only, so the first one is good. The refusal
             // must still cover the whole file, and none may be left holding just the first title.
             if (i == 1)
                 t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("021"));
         },
         laCNAB400, "Titulo não pertence ao banco 275 - Banco Real S.A."},
        {"275 débito em conta", "275",
         [](TgbTitulo& t, int i) {
             if (i == 1)
                 t.TipoOcorrencia = toRemessaDebitarEmConta;
         },
         laCNAB400,
         "Ocorrência de remessa inválida ou não disponível para o banco 275 - Banco Real S.A."},
        {"275 protesto em 120 dias", "275",
         [](TgbTitulo& t, int) { t.DataProtesto = t.DataVencimento + 120; }, laCNAB400,
         "Prazo para protesto inválido: o protesto deve ser de 1 a 99 dias após o vencimento - "
         "Nosso número: 123"},
        {"275 CPF do cedente com 10 dígitos", "275",
         [](TgbTitulo& t, int) {
             // A CPF must have exactly 11 digits and is not filled up with zeros, unlike the CNPJ
             // of 13 digits accepted by CamposDoDetalhe. The masked CPF in the next row is refused
             // by the same rule.
             t.Cedente.TipoInscricao = tiPessoaFisica;
             t.Cedente.NumeroCPFCGC = QStringLiteral("1234567890");
         },
         laCNAB400, "CPF do cedente inválido em remessa: deve ter 11 dígitos - Nosso número: 123"},
        {"275 CPF do sacado com máscara", "275",
         [](TgbTitulo& t, int) { t.Sacado.NumeroCPFCGC = QStringLiteral("123.456.789-09"); },
         laCNAB400, "CPF do sacado inválido em remessa: deve ter 11 dígitos - Nosso número: 123"},
        {"275 sem vencimento", "275", [](TgbTitulo& t, int) { t.DataVencimento = 0; }, laCNAB400,
         "Data de vencimento não informada em remessa - Nosso número: 123"},
        {"275 sem emissão", "275", [](TgbTitulo& t, int) { t.DataDocumento = 0; }, laCNAB400,
         "Data de emissão não informada em remessa - Nosso número: 123"},
        {"275 valor de 100 bilhões", "275",
         [](TgbTitulo& t, int) { t.ValorDocumento = b2_reais(10'000'000'000'000); }, laCNAB400,
         "Valor acima do limite do arquivo remessa - Nosso número: 123"},
        {"275 valor negativo", "275", [](TgbTitulo& t, int) { t.ValorDocumento = -1; }, laCNAB400,
         "Valor negativo em remessa - Nosso número: 123"},
        {"021 título de outro banco", "021",
         [](TgbTitulo& t, int i) {
             if (i == 1)
                 t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("275"));
         },
         laCNAB400, "Titulo não pertence ao banco 021 - BANESTES"},
        {"021 pedido de baixa", "021",
         [](TgbTitulo& t, int i) {
             if (i == 1)
                 t.TipoOcorrencia = toRemessaBaixar;
         },
         laCNAB400, "Ocorrência inválida em remessa - Nosso número: 123"},
        {"021 alteração de vencimento", "021",
         [](TgbTitulo& t, int) { t.TipoOcorrencia = toRemessaAlterarVencimento; }, laCNAB400,
         "Ocorrência inválida em remessa - Nosso número: 123"},
        {"021 valor de 100 milhões", "021",
         [](TgbTitulo& t, int) { t.ValorDocumento = b2_reais(10'000'000'000); }, laCNAB400,
         "Valor acima do limite do arquivo remessa - Nosso número: 123"},
        {"021 sem vencimento", "021", [](TgbTitulo& t, int) { t.DataVencimento = 0; }, laCNAB400,
         "Data de vencimento não informada em remessa - Nosso número: 123"},
    };
    // The amount limits follow from the field widths. For 275, 10^13 centavos need 14 digits where
    // the field has 13; for 021, 10^10 centavos need 11 where it has 10. The protest field has two
    // digits, so 120 days cannot be written.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const B2Arquivo a = b2_remessa(c.banco, 2, c.ajusta, c.layout);
        // The expected texts have accents and are stored as UTF-8, so reading them as Latin-1, as
        // is done for plain codes, would make equal messages differ.
        EXPECT_EQ(a.erro, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(a.existe);
    }
}

// The class called on its own, without the collection's own check: no titles is refused with
// the system's message, never an index past the end.
TEST(Banco275e021Remessa, ColecaoSemTitulosRecusadaPelaClasse) {
    // The list holds functions that create the object, because an initializer list copies its
    // items and a unique_ptr cannot be copied.
    const std::pair<std::function<std::unique_ptr<TgbClasseBanco>()>, const char*> bancos[] = {
        {[] { return std::make_unique<TgbBanco275>(); }, "275"},
        {[] { return std::make_unique<TgbBanco021>(); }, "021"},
    };
    for (const auto& [cria, codigo] : bancos) {
        SCOPED_TRACE(codigo);
        TgbCobranca cob;
        cob.LayoutArquivo = laCNAB400;
        // The list starts with an old line so the test can tell "cleared" from "never touched":
        // after the refusal it must be empty, so that a caller cannot take old lines for a new
        // remittance.
        QStringList remessa{QStringLiteral("de antes")};
        QString erro;
        try {
            cria()->GerarRemessa(cob, remessa);
        } catch (const ErroBoleto& e) {
            erro = e.mensagem();
        }
        EXPECT_EQ(erro, QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de "
                                       "títulos está vazia"));
        EXPECT_TRUE(remessa.isEmpty());
    }
}

TEST(Banco021Remessa, MaiorValorQueOCampoComporta) {
    // Ten nines in centavos, R$ 99.999.999,99, fill the field exactly. One centavo more is the
    // amount refused in RemessasRecusadasSemArquivo, so the two tests fix the limit from both
    // sides.
    const B2Arquivo a =
        b2_remessa("021", 1, [](TgbTitulo& t, int) { t.ValorDocumento = b2_reais(9'999'999'999); });
    ASSERT_EQ(a.erro, QString());
    EXPECT_EQ(b2_campo(a, "detalhe", 0, "valor_titulo"), QStringLiteral("9999999999"));
}

// ---------------------------------------------------------------- returns

QStringList b2_fixture(const char* nome) {
    // The folder of the sources comes from the environment. If ZX_SOURCE_DIR is not set the path
    // begins at the root of the disk and the fixtures are not found there.
    return linhas_arquivo_banco(qEnvironmentVariable("ZX_SOURCE_DIR") +
                                QStringLiteral("/tests/fixtures/cnab/retorno275_021/") +
                                QLatin1String(nome));
}

// The message of a refusal, empty when the file was read.
QString b2_le(TgbCobranca& cob, const char* banco, const QStringList& linhas) {
    // The lines are handed over directly, so this name serves the messages: "retorno.ret não é um
    // arquivo de retorno de cobrança" takes it from here.
    cob.NomeArquivo = QStringLiteral("retorno.ret");
    try {
        cob.LerRetorno(QLatin1String(banco), linhas);
    } catch (const ErroBoleto& e) {
        // The collection belongs to the caller and is not reset, so a test can still see which
        // titles and which layout a refused file left in it.
        return e.mensagem();
    }
    return {};
}

// Writes a text over a line of the file at a 1-based position.
QStringList b2_troca(QStringList linhas, int linha, int posicao, const char* texto) {
    linhas[linha].replace(posicao - 1, int(qstrlen(texto)), QLatin1String(texto));
    return linhas;
}

// What one detail must give. The amount is in centavos and goes through b2_reais when compared; a
// date of 0 means that the file had none.
struct B2Lido {
    const char* ocorrencia;
    const char* nosso_numero;
    TTipoInscricao inscricao;
    std::int64_t valor;
    TDataHora data_ocorrencia;
};

TEST(Retorno275, TitulosLidosComOCodigoDoBanco) {
    TgbCobranca cob;
    // The collection starts with the wrong layout, so the check after reading proves that the
    // reader sets it rather than leaving it alone.
    cob.LayoutArquivo = laCNAB240;
    ASSERT_EQ(b2_le(cob, "275", b2_fixture("bom_275.ret")), QString());
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.DataArquivo, b2_dia(12, 3, 2025));
    EXPECT_EQ(cob.NumeroArquivo, 42);
    ASSERT_EQ(cob.Titulos.Count(), 4);  // the record of type 4 is passed over

    // The first detail has the optional amounts and the credit date filled in; the loop below
    // checks that they do not pass on to the next titles.
    const TgbTitulo& pago = cob.Titulos.Items(0);
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("275"));
    EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("EMPRESA EXEMPLO LTDA"));
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0057"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, QStringLiteral("1234567"));
    // The code and the account number come out with the same value for this bank, as they also do
    // for 021.
    EXPECT_EQ(pago.Cedente.CodigoCedente, QStringLiteral("1234567"));
    EXPECT_EQ(pago.Carteira, QStringLiteral("1"));
    EXPECT_EQ(pago.SeuNumero, QString());
    EXPECT_EQ(pago.DataCredito, b2_dia(13, 3, 2025));
    EXPECT_EQ(pago.ValorIOF, b2_reais(12));
    EXPECT_EQ(pago.ValorAbatimento, b2_reais(34));
    EXPECT_EQ(pago.ValorDesconto, b2_reais(56));
    EXPECT_EQ(pago.ValorMoraJuros, b2_reais(150));
    EXPECT_EQ(pago.ValorOutrosCreditos, b2_reais(78));

    const B2Lido casos[] = {
        {"06", "000000001234567", tiPessoaJuridica, 10150, b2_dia(12, 3, 2025)},
        {"02", "000000001234568", tiPessoaFisica, 5000, b2_dia(12, 3, 2025)},
        {"03", "000000001234569", tiOutro, 7500, b2_dia(12, 3, 2025)},
        {"09", "000000001234570", tiPessoaJuridica, 7500, 0},  // "000000": no date
    };
    for (int i = 0; i < 4; ++i) {
        const B2Lido& c = casos[i];
        SCOPED_TRACE(c.ocorrencia);
        const TgbTitulo& t = cob.Titulos.Items(i);
        EXPECT_EQ(t.OcorrenciaOriginal, QLatin1String(c.ocorrencia));
        // The bank's code is kept as it came in OcorrenciaOriginal. It is not translated: 02, 03,
        // 06 and 09 all give the general type and an empty description, so code that needs to know
        // whether a title was paid must look at the original code.
        EXPECT_EQ(t.TipoOcorrencia, toRetornoOutrasOcorrencias);
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString());
        // The own number keeps its zeros on the left, 15 characters for 275 and 8 for 021, and
        // code that compares it with a stored number has to allow for that.
        EXPECT_EQ(t.NossoNumero, QLatin1String(c.nosso_numero));
        EXPECT_EQ(t.Cedente.TipoInscricao, c.inscricao);
        EXPECT_EQ(t.ValorDocumento, b2_reais(c.valor));
        EXPECT_EQ(t.DataOcorrencia, c.data_ocorrencia);
        if (i > 0) {
            // each detail starts afresh; a blank "other credits" is none
            EXPECT_EQ(t.DataCredito, 0);
            EXPECT_EQ(t.ValorOutrosCreditos, 0);
        }
    }
}

TEST(Retorno021, TitulosLidosComOCodigoDoBanco) {
    TgbCobranca cob;
    ASSERT_EQ(b2_le(cob, "021", b2_fixture("bom_021.ret")), QString());
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.DataArquivo, b2_dia(12, 3, 2025));
    EXPECT_EQ(cob.NumeroArquivo, 42);
    ASSERT_EQ(cob.Titulos.Count(), 4);

    const TgbTitulo& pago = cob.Titulos.Items(0);
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("021"));
    EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("EMPRESA EXEMPLO LTDA"));
    EXPECT_EQ(pago.Cedente.CodigoCedente, QStringLiteral("00000045671"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, QStringLiteral("00000045671"));
    EXPECT_EQ(pago.SeuNumero.trimmed(), QStringLiteral("PARC 12345678"));
    // The collection costs and the other expenses are checked for 021 only; the test of 275 does
    // not look at them.
    EXPECT_EQ(pago.ValorDespesaCobranca, b2_reais(235));
    EXPECT_EQ(pago.ValorOutrasDespesas, b2_reais(120));
    EXPECT_EQ(pago.ValorIOF, b2_reais(12));
    EXPECT_EQ(pago.ValorAbatimento, b2_reais(34));
    EXPECT_EQ(pago.ValorDesconto, b2_reais(56));
    EXPECT_EQ(pago.ValorMoraJuros, b2_reais(150));
    EXPECT_EQ(pago.ValorOutrosCreditos, b2_reais(78));

    const B2Lido casos[] = {
        {"06", "12345678", tiPessoaJuridica, 123456, b2_dia(12, 3, 2025)},
        {"02", "12345679", tiPessoaFisica, 5000, b2_dia(12, 3, 2025)},
        {"03", "12345680", tiOutro, 7500, b2_dia(12, 3, 2025)},
        {"09", "12345681", tiPessoaJuridica, 7500, 0},
    };
    for (int i = 0; i < 4; ++i) {
        const B2Lido& c = casos[i];
        SCOPED_TRACE(c.ocorrencia);
        const TgbTitulo& t = cob.Titulos.Items(i);
        EXPECT_EQ(t.OcorrenciaOriginal, QLatin1String(c.ocorrencia));
        EXPECT_EQ(t.TipoOcorrencia, toRetornoOutrasOcorrencias);
        EXPECT_EQ(t.NossoNumero, QLatin1String(c.nosso_numero));
        EXPECT_EQ(t.Cedente.TipoInscricao, c.inscricao);
        EXPECT_EQ(t.ValorDocumento, b2_reais(c.valor));
        EXPECT_EQ(t.DataOcorrencia, c.data_ocorrencia);
        // The first title had both amounts, so zeros here show that each detail starts without the
        // values of the one before.
        if (i > 0) {
            EXPECT_EQ(t.ValorDespesaCobranca, 0);
            EXPECT_EQ(t.ValorOutrosCreditos, 0);
        }
    }
}

// Besides the message, a row says how many titles are in the collection after the refusal and
// which layout it shows. Reading is not all or nothing: titles from lines before the faulty one
// stay, so a caller must look at the error and not at the count.
TEST(Retorno275e021, ArquivosRecusadosComAMensagem) {
    struct Caso {
        const char* nome;
        const char* banco;
        QStringList linhas;
        const char* mensagem;
        int titulos;
        TLayoutArquivo layout;
    };
    const QStringList bom_275 = b2_fixture("bom_275.ret");
    const QStringList bom_021 = b2_fixture("bom_021.ret");
    const auto sem_trailer = [](QStringList l) {
        l.removeLast();
        return l;
    };
    // Removing one character from the third line gives a record of 399. The second line had
    // already been read by then, which is why these rows expect one title.
    const auto detalhe_curto = [](QStringList l) {
        l[2].chop(1);
        return l;
    };
    // The length is judged before the content: these files end with laOutro, while those refused
    // for their bank or their type already show laCNAB400.
    const QStringList linhas_240 = {QString(240, QLatin1Char('0')), QString(240, QLatin1Char('0'))};
    // A blank title amount is refused and not taken as zero, although a blank "other credits" is
    // accepted. The message quotes the 13 characters of positions 153 to 165 as they are.
    const char* valor_branco =
        "Linha 2: o campo Valor do título (posições 153 a 165) não é um número: "
        "\"             \"";
    const Caso casos[] = {
        {"275 vazio", "275", {}, "O retorno está vazio. Não há dados para processar", 0, laCNAB400},
        {"275 CNAB 240", "275", linhas_240,
         "Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes", 0, laOutro},
        {"275 outro banco", "275", b2_troca(bom_275, 0, 77, "021"),
         "Este não é um retorno de cobrança do banco 275 - Banco Real S.A.", 0, laCNAB400},
        {"275 não é retorno", "275", b2_troca(bom_275, 0, 2, "1REMESSA"),
         "retorno.ret não é um arquivo de retorno de cobrança", 0, laCNAB400},
        // the last detail is read and the missing trailer refused
        {"275 sem trailer", "275", sem_trailer(bom_275),
         "Linha 6: o retorno termina sem o trailer do arquivo", 4, laCNAB400},
        {"275 valor em branco", "275", b2_troca(bom_275, 1, 153, "             "), valor_branco, 0,
         laCNAB400},
        {"275 crédito inválido", "275", b2_troca(bom_275, 1, 296, "320325"),
         "Linha 2: o campo Data do crédito (posições 296 a 301) não é uma data válida: "
         "\"320325\"",
         0, laCNAB400},
        {"275 número do arquivo em letras", "275", b2_troca(bom_275, 0, 109, "0000004A"),
         "Linha 1: o campo Número do arquivo de retorno (posições 109 a 116) não é um número: "
         "\"0000004A\"",
         0, laCNAB400},
        {"275 detalhe de 399", "275", detalhe_curto(bom_275),
         "Linha 3: tamanho de registro inválido: 399", 1, laCNAB400},
        {"021 vazio", "021", {}, "O retorno está vazio. Não há dados para processar", 0, laCNAB400},
        {"021 CNAB 240", "021", linhas_240, "Tamanho de registro inválido: 240", 0, laOutro},
        {"021 outro banco", "021", b2_troca(bom_021, 0, 77, "275"),
         "Este não é um retorno de cobrança do banco 021 - BANESTES", 0, laCNAB400},
        {"021 não é retorno", "021", b2_troca(bom_021, 0, 1, "01REMESSA"),
         "retorno.ret não é um arquivo de retorno de cobrança", 0, laCNAB400},
        {"021 sem trailer", "021", sem_trailer(bom_021),
         "Linha 6: o retorno termina sem o trailer do arquivo", 4, laCNAB400},
        {"021 valor em branco", "021", b2_troca(bom_021, 1, 153, "             "), valor_branco, 0,
         laCNAB400},
        {"021 despesas em letras", "021", b2_troca(bom_021, 2, 176, "00000000001X5"),
         "Linha 3: o campo Despesas de cobrança (posições 176 a 188) não é um número: "
         "\"00000000001X5\"",
         1, laCNAB400},
        {"021 ocorrência em data inválida", "021", b2_troca(bom_021, 1, 111, "310225"),
         "Linha 2: o campo Data da ocorrência (posições 111 a 116) não é uma data válida: "
         "\"310225\"",
         0, laCNAB400},
        {"021 detalhe de 399", "021", detalhe_curto(bom_021),
         "Linha 3: tamanho de registro inválido: 399", 1, laCNAB400},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new collection for each row, or titles left by one refusal would be counted in the
        // next.
        TgbCobranca cob;
        EXPECT_EQ(b2_le(cob, c.banco, c.linhas), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(cob.Titulos.Count(), c.titulos);
        EXPECT_EQ(cob.LayoutArquivo, c.layout);
    }
}

TEST(Retorno275e021, DatasDeDoisDigitosEDatasZeradas) {
    // The line counts from 0 and the position from 1, as b2_troca takes them.
    struct Caso {
        const char* banco;
        int linha, posicao;
        const char* data;
        TDataHora esperada;
    };
    // A two-digit year up to 69 belongs to this century and from 70 to the last: 311269 is 2069
    // and 010170 is 1970. Six zeros mean no date and are accepted, whereas an impossible date such
    // as 310225 is refused in the test above.
    const Caso casos[] = {
        {"275", 0, 95, "311269", b2_dia(31, 12, 2069)},
        {"275", 0, 95, "010170", b2_dia(1, 1, 1970)},
        {"275", 0, 95, "000000", 0},
        {"275", 1, 296, "000000", 0},
        {"275", 1, 111, "000000", 0},
        {"021", 0, 95, "010170", b2_dia(1, 1, 1970)},
        {"021", 0, 95, "000000", 0},
        {"021", 1, 111, "000000", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + std::to_string(c.posicao) + " " + c.data);
        const QString arquivo = QStringLiteral("bom_%1.ret").arg(QLatin1String(c.banco));
        TgbCobranca cob;
        // This must stop the row on a refusal, because the lines below take the first title of the
        // collection.
        ASSERT_EQ(
            b2_le(cob, c.banco,
                  b2_troca(b2_fixture(arquivo.toLatin1().constData()), c.linha, c.posicao, c.data)),
            QString());
        // The place of the change decides which field to compare: the header holds the file's
        // date, position 296 of a detail the credit date and position 111 the date of the
        // occurrence. A row for another position needs its own branch here.
        const TDataHora lida = c.linha == 0       ? cob.DataArquivo
                               : c.posicao == 296 ? cob.Titulos.Items(0).DataCredito
                                                  : cob.Titulos.Items(0).DataOcorrencia;
        EXPECT_EQ(lida, c.esperada);
    }
}

// ---------------------------------------------------------------- printed boleto

TEST(Banco275e021Boleto, PdfComBarrasLidasPeloZbarimg) {
    // Both fields come from the base title with own number 123. For 021 the modulo 10 sum is 30,
    // so the first digit is 0; the modulo 11 sum is 149, which leaves 6, and 11 - 6 = 5: the field
    // ends in 05.
    const std::pair<const char*, const char*> casos[] = {{"275", "0057123456780000000000123"},
                                                         {"021", "0000012300000004567202105"}};
    for (const auto& [banco, campo_livre] : casos) {
        SCOPED_TRACE(banco);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        TgbTitulo t;
        b2_preenche(t, banco);
        QString lido;
        // A fatal failure inside the helper ends only the helper. Without this macro the test
        // would go on and compare an empty text, hiding the real cause.
        ASSERT_NO_FATAL_FAILURE(test::le_barras_boleto(t, pasta.path(), lido));
        EXPECT_EQ(lido.left(3), QLatin1String(banco));
        // The bars are checked from the printed page, not from the title's own code, so an error
        // in drawing them is caught too. The first 19 digits are left out except for the bank's
        // three.
        EXPECT_EQ(lido.mid(19), QLatin1String(campo_livre));
    }
}

}  // namespace
}  // namespace zx
