// Bank 409 (Unibanco): the boleto of bank 745 under 409's name; its CNAB 400 remittance read
// back by the independent reader (tests/support/cnab/leitor_cnab.py); its return read from a file
// composed at the bank's positions (tests/fixtures/cnab/retorno409), with single fields broken
// for each refusal; and the printed boleto's bars read by zbarimg.

#include "finance/boletos/banks/gbCob409.h"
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

namespace zx {
namespace {

// The boleto and remittance tests start from one complete title, filled by u409_preenche, and each
// changes just the fields it is about. Remittance tests pass those changes to u409_remessa as a
// callback; it generates the file, has it read back while the temporary directory still exists,
// and returns refusal text, file presence and parsed records together. Return tests go the other
// way: u409_fixture loads a good file, u409_troca overwrites a few characters of a copy, and
// u409_le turns a thrown ErroBoleto into a message to compare. Tables of cases drive most tests,
// with SCOPED_TRACE naming the row that failed.
TDataHora u409_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// Gives a title that the remittance accepts as it stands, so a refusal in a test comes from what
// that test changed. Changing a value here moves expected texts in the boleto, remittance and PDF
// tests alike.
void u409_preenche(TgbTitulo& t) {
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    // The accents and lower case here, in the payer's name and in the street are deliberate: the
    // remittance is expected to carry them folded to plain capitals, as in "ZENTORIX COMERCIO
    // LTDA".
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("1234");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("5");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("409"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("057");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("1");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.NossoNumero = QStringLiteral("123");
    t.SeuNumero = QStringLiteral("PARC 1/3");
    t.NumeroDocumento = QStringLiteral("NF 1001");
    t.Carteira = QStringLiteral("1");
    // Three different days, so that a swapped date shows: the processing date goes to the
    // remittance header (040325), the document date to the detail's issue date (010325) and the
    // due date to its own field (310325).
    t.DataProcessamento = u409_dia(4, 3, 2025);
    t.DataDocumento = u409_dia(1, 3, 2025);
    t.DataVencimento = u409_dia(31, 3, 2025);
    // Money is an integer with 10000 units to the real, so 2500 is 25 cents and the title is worth
    // 150.25, written in the remittance as 0000000015025 cents.
    t.ValorDocumento = 150 * kUmReal + 2500;
}

// ---------------------------------------------------------------- boleto side

struct U409Boleto {
    const char* nosso_numero;
    const char* codigo_cedente;
    // May be empty, as in the second row, where code "7" with no digit fills the seven places as
    // 0000007.
    const char* digito_cedente;
    // Expected check digit. For "123" the weights run from the right: 3x2 + 2x3 + 1x4 = 16, the
    // remainder by 11 is 5, and 11 - 5 = 6. For "0" the sum is 0 and 11 becomes 0. The 14-digit
    // row makes the weights start again at 2 after 9: its sum is 273, remainder 9, digit 2.
    const char* digito;
    // 25 digits: 1 + 7 + 2 + 15. With code 1234 and digit 5 the first row reads 5, 0012345, 00,
    // 000000000000123.
    const char* campo_livre;
    // The own number as printed: zero-filled to 15 places, then a hyphen and the check digit.
    const char* caixa_nosso_numero;
};

// Worked by hand: the digit is modulo 11 (weights 2 to 9) of the own number in 14 digits; the
// free field "5", payee code and digit in 7, "00", own number in 15.
const U409Boleto u409_boletos[] = {
    {"123", "1234", "5", "6", "5001234500000000000000123", "000000000000123-6"},
    {"12345", "7", "", "5", "5000000700000000000012345", "000000000012345-5"},
    {"1", "567890", "1", "9", "5567890100000000000000001", "000000000000001-9"},
    {"0", "1", "2", "0", "5000001200000000000000000", "000000000000000-0"},
    {"98765432101234", "123", "4", "2", "5000123400098765432101234", "098765432101234-2"},
};

TEST(Banco409Boleto, DigitoCampoLivreECaixas) {
    for (const U409Boleto& c : u409_boletos) {
        SCOPED_TRACE(c.nosso_numero);
        TgbTitulo t;
        u409_preenche(t);
        // These three fields are replaced after the common filling, because u409_preenche would
        // otherwise overwrite them.
        t.NossoNumero = QLatin1String(c.nosso_numero);
        t.Cedente.CodigoCedente = QLatin1String(c.codigo_cedente);
        t.Cedente.DigitoCodigoCedente = QLatin1String(c.digito_cedente);
        EXPECT_EQ(t.CalculaDigitoNossoNumero(), QLatin1String(c.digito));
        TgbBanco409 banco;
        QString campo;
        banco.GetCampoLivreCodigoBarra(t, campo);
        EXPECT_EQ(campo, QLatin1String(c.campo_livre));
        // The same free field is checked twice, straight from the bank class and inside the
        // title's complete bar code, so a break in the way the title reaches its bank class also
        // shows.
        const QString codigo = t.CodigoBarras()->Codigo;
        EXPECT_EQ(codigo.left(3), QStringLiteral("409"));
        // A boleto bar code has 44 digits, and the free field takes the last 25, from index 19 on.
        EXPECT_EQ(codigo.mid(19), QLatin1String(c.campo_livre));

        // Filled with values that are not expected back, so the checks below prove that
        // FormatarBoleto writes all four, including the kind, which it must blank.
        QString agencia = QStringLiteral("x"), nosso = QStringLiteral("x"),
                carteira = QStringLiteral("x"), especie = QStringLiteral("DM");
        banco.FormatarBoleto(t, agencia, nosso, carteira, especie);
        // The box shows the branch without its digit and the payee code without its digit, unlike
        // the free field, which takes the code's digit too.
        EXPECT_EQ(agencia, QStringLiteral("057/") + QLatin1String(c.codigo_cedente));
        EXPECT_EQ(nosso, QLatin1String(c.caixa_nosso_numero));
        // The one-character portfolio comes back padded with spaces to three.
        EXPECT_EQ(carteira, QStringLiteral("1  "));
        EXPECT_EQ(especie, QString());
    }
}

TEST(Banco409Boleto, ClasseRegistradaComSeisOperacoes) {
    const auto banco = cria_classe_banco(QStringLiteral("TgbBanco409"));
    // Fatal on purpose, since the next statement dereferences the pointer.
    ASSERT_NE(banco, nullptr);
    // List equality depends on order, so publishing the same six operations in another sequence
    // fails too.
    EXPECT_EQ(
        banco->OperacoesPublicadas(),
        (QStringList{QStringLiteral("GetNomeBanco"), QStringLiteral("CalcularDigitoNossoNumero"),
                     QStringLiteral("GetCampoLivreCodigoBarra"), QStringLiteral("FormatarBoleto"),
                     QStringLiteral("GerarRemessa"), QStringLiteral("LerRetorno")}));
    // Reaches the bank by its code instead of by its class name, the path that titles take through
    // DefineCodigo.
    TgbBanco b;
    b.DefineCodigo(QStringLiteral("409"));
    EXPECT_EQ(b.Nome(), QStringLiteral("UNIBANCO"));
}

// ---------------------------------------------------------------- remittance

struct U409Remessa {
    // Text of the ErroBoleto thrown, empty when generation ended without one.
    QString erro;
    // Stays false when generation throws, because the assignment is then never reached.
    bool gerou = false;
    // Kept apart from gerou so that a refusal can also be shown to leave no file behind.
    bool existe = false;
    // Filled, like json, just when a file exists; tests check the exit code in it before they
    // trust the records.
    test::SaidaPrograma lido;
    QJsonObject json;
};

// Writes the remittance of `titulos` titles (each changed by `ajusta`, by index) and, when a
// file came out, has the independent reader read it.
U409Remessa u409_remessa(int titulos, const std::function<void(TgbTitulo&, int)>& ajusta,
                         TLayoutArquivo layout = laCNAB400,
                         const std::function<void(TgbCobranca&)>& ajusta_cobranca = {}) {
    // The directory and the file in it vanish when this function returns, so existence and
    // contents must be captured before then.
    QTemporaryDir pasta;
    TgbCobranca cob;
    cob.NomeArquivo = pasta.filePath(QStringLiteral("unibanco.rem"));
    cob.LayoutArquivo = layout;
    cob.NumeroArquivo = 12;
    // One day after the titles' processing date, so the header date tells which of the two was
    // used.
    cob.DataArquivo = u409_dia(5, 3, 2025);
    // An empty std::function throws when called, and this argument is empty by default. The
    // per-title callback has no such check and must be given.
    if (ajusta_cobranca)
        ajusta_cobranca(cob);
    // A new title is filled on each turn, so a change made for one index does not carry over to
    // the next.
    for (int i = 0; i < titulos; ++i) {
        TgbTitulo t;
        u409_preenche(t);
        ajusta(t, i);
        cob.Titulos.AdicionaCopia(t);
    }
    U409Remessa r;
    // Catches the refusal type alone; another exception escapes and fails the test instead of
    // passing for a refusal.
    try {
        r.gerou = cob.GeraArquivoRemessa();
    } catch (const ErroBoleto& e) {
        r.erro = e.mensagem();
    }
    // Looked at after success and refusal alike, since a refused remittance must not leave a
    // partial file.
    r.existe = QFile::exists(cob.NomeArquivo);
    if (r.existe) {
        r.lido = test::roda_python(
            "tests/support/cnab/leitor_cnab.py",
            {QStringLiteral("--banco"), QStringLiteral("409"), QStringLiteral("--layout"),
             QStringLiteral("400"), QStringLiteral("--arquivo"), QStringLiteral("remessa"),
             cob.NomeArquivo});
        r.json = QJsonDocument::fromJson(r.lido.saida).object();
    }
    return r;
}

// Five titles, each with what the table below looks for in its detail.
void u409_variacoes(TgbTitulo& t, int i) {
    // Gives each title its own number, 123 to 127, before the cases run; the second one then
    // replaces it with a longer number.
    t.NossoNumero = QString::number(123 + i);
    switch (i) {
        case 0:
            // Together longer than the 30-character field. The end is what survives: the expected
            // text begins in the middle of "RECEBER" and closes with "COBRAR MULTA".
            t.DefineInstrucoes(
                {QStringLiteral("Não receber após 10 dias"), QStringLiteral("Cobrar multa")});
            t.EspecieDocumento = edDuplicataMercantil;
            break;
        case 1:
            t.NossoNumero = QStringLiteral("12345");
            t.TipoOcorrencia = toRemessaProtestar;
            // Shorter than the field, so it is expected against the right edge after 21 spaces.
            t.DefineInstrucoes({QStringLiteral("Protestar")});
            break;
        case 2:
            t.TipoOcorrencia = toRemessaBaixar;
            t.EspecieDocumento = edLetraCambio;
            t.AceiteDocumento = adSim;
            // The payee's and the payer's registration types are varied apart from each other,
            // here 03 and 02, so that writing one in the other's place is noticed.
            t.Cedente.TipoInscricao = tiOutro;
            t.Sacado.TipoInscricao = tiPessoaJuridica;
            t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
            break;
        case 3:
            t.TipoOcorrencia = toRemessaAlterarVencimento;
            t.EspecieDocumento = edAluguel;
            // The other titles have no discount date, and for the first of them the field is
            // expected as six zeros.
            t.DataDesconto = u409_dia(20, 3, 2025);
            t.ValorDesconto = 2 * kUmReal;
            // Short values show the padding: the one-letter state is expected as " P", filled on
            // the left, while postal code 1234 becomes 12340000, filled on the right.
            t.Sacado.Endereco.Estado = QStringLiteral("P");
            t.Sacado.Endereco.CEP = QStringLiteral("1234");
            break;
        case 4:
            t.TipoOcorrencia = toRemessaConcederAbatimento;
            t.EspecieDocumento = edOutros;
            // One real and fifty cents in units of 10000 to the real, expected as 150 cents.
            t.ValorMoraJuros = 15000;
            t.ValorIOF = 100;  // one cent
            t.ValorAbatimento = 10 * kUmReal;
            t.Sacado.TipoInscricao = tiOutro;
            break;
    }
}

TEST(Banco409Remessa, LidaPeloLeitorIndependente) {
    const U409Remessa r = u409_remessa(5, u409_variacoes);
    ASSERT_EQ(r.erro, QString());
    ASSERT_TRUE(r.gerou);
    // A non-zero exit code means the reader did not accept the file; its error output is shown, as
    // the records would then say nothing useful.
    ASSERT_EQ(r.lido.codigo, 0) << r.lido.erros.toStdString();

    const auto cabecalhos = test::registros_lidos(r.json, "header");
    // Fatal, because the header is taken by index right after; the same holds for the trailer and
    // the details.
    ASSERT_EQ(cabecalhos.size(), 1u);
    const QJsonObject& h = cabecalhos[0];
    EXPECT_EQ(test::campo_lido(h, "agencia"), QStringLiteral("057"));
    EXPECT_EQ(test::campo_lido(h, "digito_agencia"), QStringLiteral("1"));
    // The header fills the account with zeros on the left, 001234, whereas the detail is expected
    // to fill it on the right, 123400. The own number in the detail is also filled on the right,
    // to 11 places.
    EXPECT_EQ(test::campo_lido(h, "conta"), QStringLiteral("001234"));
    EXPECT_EQ(test::campo_lido(h, "digito_conta"), QStringLiteral("7"));
    EXPECT_EQ(test::campo_lido(h, "nome_cedente"),
              QStringLiteral("ZENTORIX COMERCIO LTDA        "));
    // The processing date of the title, 4 March, and not the date of the file, 5 March.
    EXPECT_EQ(test::campo_lido(h, "data_gravacao"), QStringLiteral("040325"));

    const auto trailers = test::registros_lidos(r.json, "trailer");
    ASSERT_EQ(trailers.size(), 1u);
    EXPECT_EQ(test::campo_lido(trailers[0], "numero_arquivo"), QStringLiteral("012"));
    // Records are numbered from the header on: header 1, details 2 to 6, trailer 7. The last row
    // of the table checks the 6.
    EXPECT_EQ(test::campo_lido(trailers[0], "sequencial"), QStringLiteral("000007"));

    const auto detalhes = test::registros_lidos(r.json, "detalhe");
    ASSERT_EQ(detalhes.size(), 5u);
    struct Caso {
        int titulo;
        const char* campo;
        const char* esperado;
    };
    // Values are compared at full field width, padding included, so a field moved by one position
    // fails even when its text is right. Amounts are in cents on 13 digits. A row names just the
    // fields its title was built to exercise; u409_variacoes holds the matching input.
    const Caso casos[] = {
        {0, "conta", "123400"},
        {0, "nosso_numero", "12300000000"},
        {0, "instrucoes", "BER APOS 10 DIAS  COBRAR MULTA"},
        {0, "especie", "01"},
        {0, "codigo_movimento", "01"},
        {0, "data_desconto", "000000"},
        {0, "vencimento", "310325"},
        {0, "data_emissao", "010325"},
        {0, "valor_titulo", "0000000015025"},
        {0, "aceite", "N"},
        {0, "tipo_inscricao_cedente", "02"},
        {0, "cpf_cnpj_cedente", "12345678000195"},
        {0, "uso_empresa", "PARC 1/3                 "},
        {0, "numero_documento", "NF 1001   "},
        {0, "carteira", "1"},
        {0, "tipo_inscricao_sacado", "01"},
        {0, "cpf_cnpj_sacado", "00012345678909"},
        {0, "nome_sacado", "JOSE DA CONCEICAO             "},
        {0, "endereco_sacado", "RUA SAO JOAO 100 SALA 2                 "},
        {0, "cep_sacado", "89140000"},
        {0, "uf_sacado", "SC"},
        {1, "nosso_numero", "12345000000"},
        {1, "instrucoes", "                     PROTESTAR"},
        {1, "codigo_movimento", "09"},
        {1, "especie", "05"},  // a new title's kind, the receipt
        {2, "codigo_movimento", "02"},
        {2, "especie", "10"},
        {2, "aceite", "A"},
        {2, "tipo_inscricao_cedente", "03"},
        {2, "tipo_inscricao_sacado", "02"},
        {2, "cpf_cnpj_sacado", "11222333000181"},
        {2, "instrucoes", "                              "},
        {3, "codigo_movimento", "06"},
        {3, "especie", "99"},  // no code of its own: the bank's "others"
        {3, "data_desconto", "200325"},
        {3, "valor_desconto", "0000000000200"},
        {3, "uf_sacado", " P"},
        {3, "cep_sacado", "12340000"},
        {4, "codigo_movimento", "04"},
        {4, "especie", "99"},
        {4, "valor_juros", "0000000000150"},
        {4, "valor_iof", "0000000000001"},
        {4, "valor_abatimento", "0000000001000"},
        {4, "tipo_inscricao_sacado", "03"},
        {4, "sequencial", "000006"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.titulo) + " " + c.campo);
        EXPECT_EQ(test::campo_lido(detalhes[c.titulo], c.campo), QString::fromUtf8(c.esperado));
    }
}

TEST(Banco409Remessa, DataDeProcessamentoDoArquivoQuandoOTituloNaoTem) {
    // A date of 0 means no date, and the header then falls back to the file's own date, 5 March.
    const U409Remessa r = u409_remessa(1, [](TgbTitulo& t, int) { t.DataProcessamento = 0; });
    ASSERT_EQ(r.erro, QString());
    ASSERT_EQ(r.lido.codigo, 0) << r.lido.erros.toStdString();
    EXPECT_EQ(test::campo_lido(test::registros_lidos(r.json, "header")[0], "data_gravacao"),
              QStringLiteral("050325"));
}

TEST(Banco409Remessa, RecusadasSemArquivo) {
    struct Caso {
        const char* nome;
        // A plain function pointer, so the lambdas in the table cannot capture anything; what they
        // need must come from the title or its index.
        void (*ajusta)(TgbTitulo&, int);
        TLayoutArquivo layout;
        const char* mensagem;
    };
    // Where the change depends on the index, the first title is good and the second is refused,
    // which shows that titles already accepted do not end up in a file. The other title cases
    // spoil both titles, so the message carries the first one's number, 123. The last two leave
    // the titles alone and vary the layout.
    const Caso casos[] = {
        {"título de outro banco no segundo",
         [](TgbTitulo& t, int i) {
             if (i == 1)
                 t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("745"));
         },
         laCNAB400, "Titulo não pertence ao banco 409 - UNIBANCO"},
        {"ocorrência sem código no segundo",
         [](TgbTitulo& t, int i) {
             if (i == 1) {
                 // Set apart from the first title's 123, so the message proves which title was
                 // refused.
                 t.NossoNumero = QStringLiteral("124");
                 t.TipoOcorrencia = toRemessaCancelarAbatimento;
             }
         },
         laCNAB400, "Ocorrência inválida em remessa - Nosso número: 124"},
        {"ocorrência de retorno", [](TgbTitulo& t, int) { t.TipoOcorrencia = toRetornoLiquidado; },
         laCNAB400, "Ocorrência inválida em remessa - Nosso número: 123"},
        {"sem vencimento", [](TgbTitulo& t, int) { t.DataVencimento = 0; }, laCNAB400,
         "Data de vencimento não informada em remessa - Nosso número: 123"},
        {"sem emissão", [](TgbTitulo& t, int) { t.DataDocumento = 0; }, laCNAB400,
         "Data de emissão não informada em remessa - Nosso número: 123"},
        {"valor de cem bilhões",
         [](TgbTitulo& t, int) { t.ValorDocumento = 100'000'000'000LL * kUmReal; }, laCNAB400,
         "Valor acima do limite do arquivo remessa - Nosso número: 123"},
        {"juros negativos", [](TgbTitulo& t, int) { t.ValorMoraJuros = -kUmReal; }, laCNAB400,
         "Valor negativo em remessa - Nosso número: 123"},
        // A layout the bank does not write is refused naming bank and layout.
        {"CNAB 240", [](TgbTitulo&, int) {}, laCNAB240,
         "A geração de arquivo remessa no layout CNAB 240 não está disponível para o banco 409 (UNIBANCO). "
         "Escolha um layout que o banco aceite."},
        {"outro layout", [](TgbTitulo&, int) {}, laOutro,
         "Informe o layout do arquivo remessa (CNAB 240 ou CNAB 400) do banco 409 (UNIBANCO)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Two titles even where one would do, so the table can tell a refusal at the first from
        // one at the second.
        const U409Remessa r = u409_remessa(2, c.ajusta, c.layout);
        EXPECT_EQ(r.erro, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(r.gerou);
        EXPECT_FALSE(r.existe);
    }
    // Neither the title nor the file has a date for the header.
    const U409Remessa r = u409_remessa(
        1, [](TgbTitulo& t, int) { t.DataProcessamento = 0; }, laCNAB400,
        [](TgbCobranca& cob) { cob.DataArquivo = 0; });
    // With no file date to fall back on, the missing processing date becomes a refusal that names
    // the title.
    EXPECT_EQ(r.erro, QStringLiteral("Data de processamento não informada em remessa - Nosso "
                                     "número: 123"));
    EXPECT_FALSE(r.existe);
}

TEST(Banco409Remessa, MaiorValorQueCabeNoArquivo) {
    // 99,999,999,999.99 is 9999999999999 cents, which fills all 13 digits. One cent more needs a
    // fourteenth, and that is the value of a hundred billion refused in the table above.
    const U409Remessa r = u409_remessa(
        1, [](TgbTitulo& t, int) { t.ValorDocumento = 99'999'999'999LL * kUmReal + 9900; });
    ASSERT_EQ(r.erro, QString());
    ASSERT_EQ(r.lido.codigo, 0) << r.lido.erros.toStdString();
    EXPECT_EQ(test::campo_lido(test::registros_lidos(r.json, "detalhe")[0], "valor_titulo"),
              QStringLiteral("9999999999999"));
}

// ---------------------------------------------------------------- return

QStringList u409_fixture() {
    // ZX_SOURCE_DIR must point to the source tree when the tests run; unset, it gives an empty
    // text and the path starts at the root.
    return linhas_arquivo_banco(qEnvironmentVariable("ZX_SOURCE_DIR") +
                                QStringLiteral("/tests/fixtures/cnab/retorno409/bom_409.ret"));
}

TMoeda u409_reais(std::int64_t centavos_) {
    // Takes cents, not reais: each cent is 100 units, so 10150 cents become 1015000 units, or
    // 101.50.
    return centavos_ * (kUmReal / 100);
}

// The message of a refusal, empty when the file was read.
QString u409_le(TgbCobranca& cob, const QStringList& linhas) {
    // The lines are handed over directly; the name is set because the refusal of a file that is
    // not a return quotes it.
    cob.NomeArquivo = QStringLiteral("retorno.ret");
    try {
        cob.LerRetorno(QStringLiteral("409"), linhas);
    } catch (const ErroBoleto& e) {
        // The TgbCobranca stays with the caller, so tests can still see what had been read before
        // the refusal.
        return e.mensagem();
    }
    return {};
}

// Writes a text over a line of the file at a 1-based position.
QStringList u409_troca(QStringList linhas, int linha, int posicao, const char* texto) {
    // The line index counts from 0 while the position counts from 1, as the bank's layouts do. As
    // many characters are replaced as are written, so the record keeps its length provided the
    // text fits inside it. The list came by value and the caller's copy is untouched.
    linhas[linha].replace(posicao - 1, int(qstrlen(texto)), QLatin1String(texto));
    return linhas;
}

TEST(Banco409Retorno, TitulosComOcorrenciasMotivosValoresEDatas) {
    TgbCobranca cob;
    // Must come first and be empty: the checks that follow index the titles that this call puts in
    // the object.
    ASSERT_EQ(u409_le(cob, u409_fixture()), QString());
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.DataArquivo, u409_dia(12, 3, 2025));
    EXPECT_EQ(cob.NumeroArquivo, 42);
    ASSERT_EQ(cob.Titulos.Count(), 8);  // the record of type 4 is passed over

    // The payment is the detail with the most amounts filled in, so its fields are checked one by
    // one; the other seven go through the table below.
    const TgbTitulo& pago = cob.Titulos.Items(0);
    EXPECT_EQ(pago.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(pago.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(pago.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    // Branch and its digit arrive joined in four characters, while the account digit is split from
    // the account.
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0571"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, QStringLiteral("012345"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.DigitoConta, QStringLiteral("7"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("409"));
    EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("EMPRESA EXEMPLO LTDA"));
    EXPECT_EQ(pago.SeuNumero.trimmed(), QStringLiteral("PARC 90"));
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("1234567890"));
    EXPECT_EQ(pago.Carteira, QStringLiteral("1"));
    // Kept with its padding, as is the payer's name further down; the payee's name comes without
    // it.
    EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("NF 7890   "));
    // Both dates are expected to follow the one date in the detail, as the test on two-digit years
    // shows by changing it alone.
    EXPECT_EQ(pago.DataOcorrencia, u409_dia(12, 3, 2025));
    EXPECT_EQ(pago.DataCredito, u409_dia(12, 3, 2025));
    EXPECT_EQ(pago.ValorDocumento, u409_reais(10150));
    EXPECT_EQ(pago.ValorDespesaCobranca, u409_reais(235));
    EXPECT_EQ(pago.ValorAbatimento, u409_reais(100));
    EXPECT_EQ(pago.ValorDesconto, u409_reais(50));
    EXPECT_EQ(pago.ValorMoraJuros, u409_reais(150));
    EXPECT_EQ(pago.ValorIOF, 0);
    EXPECT_EQ(pago.Sacado.Nome, QStringLiteral("JOSE DA CONCEICAO             "));
    // The raw reason is kept as found, two spaces here, and a blank one has no description. Unlike
    // a blank amount or occurrence code, it is not refused.
    EXPECT_EQ(pago.MotivoRejeicaoComando, QStringLiteral("  "));
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, QString());

    struct Caso {
        int indice;
        const char* codigo;
        TTipoOcorrencia tipo;
        const char* texto;
        const char* motivo;
        const char* texto_motivo;
    };
    // Two rows are special. Occurrence 04 has no text and falls into the general kind, yet the
    // title is still read. Reason " 5" is kept with its space but described as 05, so the lookup
    // must not compare the raw characters.
    const Caso casos[] = {
        {1, "02", toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA", "  ", ""},
        {2, "03", toRetornoRegistroRecusado, "03-ENTRADA REJEITADA", "08",
         "08-Nosso número inválido"},
        {3, "99", toRetornoLiquidadoEmCartorio, "99-PAGAMENTO EM CARTÓRIO", "  ", ""},
        {4, "45", toRetornoDebitoTarifas, "45-DÉBITO DE TARIFA ACUMULADA", "  ", ""},
        {5, "04", toRetornoOutrasOcorrencias, "", "99", ""},
        {6, "77", toRetornoComandoRecusado, "77-INSTRUÇÃO REJEITADA", " 5",
         "05-Tipo de transação / código do movimento inválido"},
        {7, "10", toRetornoBaixado, "10-BAIXADO CONFORME INSTRUÇÃO", "  ", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const TgbTitulo& t = cob.Titulos.Items(c.indice);
        EXPECT_EQ(t.OcorrenciaOriginal, QLatin1String(c.codigo));
        EXPECT_EQ(t.TipoOcorrencia, c.tipo);
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.texto));
        EXPECT_EQ(t.MotivoRejeicaoComando, QLatin1String(c.motivo));
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(c.texto_motivo));
        // each detail starts afresh: nothing of the payment before it
        EXPECT_EQ(t.ValorMoraJuros, 0);
        EXPECT_EQ(t.ValorDesconto, 0);
    }
    EXPECT_EQ(cob.Titulos.Items(3).DataOcorrencia, u409_dia(11, 3, 2025));
    EXPECT_EQ(cob.Titulos.Items(4).ValorDespesaCobranca, u409_reais(990));
}

// The kinds follow the bank's own texts, never a table of another bank's codes.
TEST(Banco409Retorno, TiposDasOcorrenciasSeguemOsTextosDoBanco) {
    TgbBanco409 banco;
    // Reads the bank's table directly, which covers codes that do not occur in the fixture.
    const auto tabela = banco.TabelaOcorrencias();
    ASSERT_EQ(tabela.size(), 34u);
    for (const OcorrenciaBanco& o : tabela) {
        SCOPED_TRACE(o.codigo.toStdString());
        EXPECT_EQ(o.layout, laCNAB400);
        // The text must carry its own code in front, since the descriptions expected from a return
        // have that form, as in "06-LIQUIDAÇÃO NORMAL".
        EXPECT_TRUE(o.texto.startsWith(o.codigo + QLatin1Char('-')));
    }
    // A code that is not in the table gives the general kind, so the row for 01 would pass either
    // with such an entry or with none.
    const auto tipo_de = [&](const char* codigo) {
        for (const OcorrenciaBanco& o : tabela)
            if (o.codigo == QLatin1String(codigo))
                return o.tipo;
        return toRetornoOutrasOcorrencias;
    };
    // Different codes may share a kind: 02 and 22 are both a confirmed entry, 88 and 98 both a
    // payment without registration.
    const std::pair<const char*, TTipoOcorrencia> tipos[] = {
        {"02", toRetornoRegistroConfirmado},
        {"03", toRetornoRegistroRecusado},
        {"06", toRetornoLiquidado},
        {"07", toRetornoLiquidadoPorConta},
        {"08", toRetornoLiquidadoSaldoRestante},
        {"09", toRetornoBaixado},
        {"12", toRetornoAbatimentoConcedido},
        {"14", toRetornoVencimentoAlterado},
        {"21", toRetornoRecebimentoInstrucaoSustarProtesto},
        {"22", toRetornoRegistroConfirmado},
        {"31", toRetornoProtestoSustado},
        {"36", toRetornoDespesasProtesto},
        {"41", toRetornoEncaminhadoACartorio},
        {"77", toRetornoComandoRecusado},
        {"87", toRetornoLiquidadoParcialmente},
        {"88", toRetornoLiquidadoSemRegistro},
        {"89", toRetornoLiquidadoEmCartorio},
        {"98", toRetornoLiquidadoSemRegistro},
        {"01", toRetornoOutrasOcorrencias},
    };
    for (const auto& [codigo, tipo] : tipos)
        EXPECT_EQ(tipo_de(codigo), tipo) << codigo;
}

TEST(Banco409Retorno, ArquivosRecusadosOuSomenteReconhecidos) {
    const QStringList bom = u409_fixture();
    QStringList sem_trailer = bom;
    sem_trailer.removeLast();
    QStringList apos_trailer = bom;
    // Repeats the first detail as a twelfth line. All 8 titles before the trailer remain, but the
    // repeated one must not be added.
    apos_trailer.append(bom.at(1));
    QStringList detalhe_240 = bom;
    detalhe_240[2] = detalhe_240[2].left(240);
    QStringList cabecalho_401 = bom;
    // Makes only the header one character too long. Its length decides the layout, so nothing is
    // read and the layout is laOutro.
    cabecalho_401[0] += QLatin1Char(' ');
    struct Caso {
        const char* nome;
        QStringList linhas;
        const char* mensagem;
        int titulos;
        // Layout recognised even though the file is refused: 240-position records give laCNAB240,
        // although this bank reads only CNAB 400.
        TLayoutArquivo layout;
    };
    const Caso casos[] = {
        {"vazio", {}, "O retorno está vazio. Não há dados para processar", 0, laCNAB400},
        {"só linhas em branco",
         {QString(), QString()},
         "O retorno está vazio. Não há dados para processar",
         0,
         laCNAB400},
        // Known as CNAB 240 and refused: never "read, no titles".
        {"240 reconhecido",
         {QString(240, QLatin1Char('0')), QString(240, QLatin1Char('0'))},
         "O arquivo é um retorno CNAB 240 (registros de 240 posições) e o retorno deste banco é lido somente no layout CNAB 400: nenhum título foi lido",
         0,
         laCNAB240},
        {"401", cabecalho_401, "Tamanho de registro inválido: 401", 0, laOutro},
        {"detalhe de 240", detalhe_240, "Linha 3: tamanho de registro inválido: 240", 1, laCNAB400},
        {"outro banco", u409_troca(bom, 0, 77, "745"),
         "Este não é um retorno de cobrança do banco 409 - UNIBANCO", 0, laCNAB400},
        {"remessa", u409_troca(bom, 0, 1, "01REMESSA01"),
         "retorno.ret não é um arquivo de retorno de cobrança com layout CNAB400", 0, laCNAB400},
        // the last detail is read and the missing trailer refused
        {"sem trailer", sem_trailer, "Linha 10: o retorno termina sem o trailer do arquivo", 8,
         laCNAB400},
        {"detalhe após o trailer", apos_trailer, "Linha 12: registros após o trailer do arquivo", 8,
         laCNAB400},
        {"valor em branco", u409_troca(bom, 2, 153, "             "),
         "Linha 3: o campo Valor do título (posições 153 a 165) não é um número: "
         "\"             \"",
         1, laCNAB400},
        {"juros em letras", u409_troca(bom, 1, 267, "00000000001A0"),
         "Linha 2: o campo Juros de mora (posições 267 a 279) não é um número: "
         "\"00000000001A0\"",
         0, laCNAB400},
        {"ocorrência em branco", u409_troca(bom, 3, 109, "  "),
         "Linha 4: o campo Código de ocorrência (posições 109 a 110) não é um número: \"  \"", 2,
         laCNAB400},
        {"data inválida", u409_troca(bom, 1, 111, "310225"),
         "Linha 2: o campo Data da ocorrência (posições 111 a 116) não é uma data válida: "
         "\"310225\"",
         0, laCNAB400},
        {"motivo em letras", u409_troca(bom, 3, 380, "X8"),
         "Linha 4: o campo Motivo da rejeição (posições 380 a 381) não é um número: \"X8\"", 2,
         laCNAB400},
        {"número do arquivo em letras", u409_troca(bom, 0, 392, "04A"),
         "Linha 1: o campo Número do arquivo de retorno (posições 392 a 394) não é um número: "
         "\"04A\"",
         0, laCNAB400},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new object for each row; otherwise titles and layout from the row before could hide a
        // wrong result.
        TgbCobranca cob;
        EXPECT_EQ(u409_le(cob, c.linhas), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(cob.Titulos.Count(), c.titulos);
        EXPECT_EQ(cob.LayoutArquivo, c.layout);
    }
}

TEST(Banco409Retorno, DatasDeDoisDigitosEDataZero) {
    struct Caso {
        int linha, posicao;
        const char* data;
        TDataHora esperada;
    };
    // The century turns between 69 and 70: 69 is read as 2069 and 70 as 1970. Both sides are tried
    // in the header date, at position 95, and the later side also in the detail date, at position
    // 111.
    const Caso casos[] = {
        {0, 95, "311269", u409_dia(31, 12, 2069)},
        {0, 95, "010170", u409_dia(1, 1, 1970)},
        {0, 95, "000000", 0},
        {1, 111, "000000", 0},  // a zero credit date is no date, not a refusal
        {1, 111, "010170", u409_dia(1, 1, 1970)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.posicao) + " " + c.data);
        TgbCobranca cob;
        ASSERT_EQ(u409_le(cob, u409_troca(u409_fixture(), c.linha, c.posicao, c.data)), QString());
        if (c.linha == 0) {
            EXPECT_EQ(cob.DataArquivo, c.esperada);
        } else {
            EXPECT_EQ(cob.Titulos.Items(0).DataOcorrencia, c.esperada);
            EXPECT_EQ(cob.Titulos.Items(0).DataCredito, c.esperada);
        }
    }
    // A header and a trailer alone: refused, no titles.
    const QStringList bom = u409_fixture();
    TgbCobranca cob;
    // Well formed but without details, so it must be refused and not pass for a file read with
    // nothing in it.
    EXPECT_EQ(u409_le(cob, {bom.first(), bom.last()}),
              QStringLiteral("O arquivo de retorno do banco 409 não traz nenhum título (nenhum registro de detalhe): "
                             "nenhum título foi lido"));
    EXPECT_EQ(cob.Titulos.Count(), 0);
    // The header had been read before the refusal, so the file number is already set.
    EXPECT_EQ(cob.NumeroArquivo, 42);
}

// ---------------------------------------------------------------- printed boleto

TEST(Banco409Boleto, PdfComBarrasLidasPeloZbarimg) {
    QTemporaryDir pasta;
    // Fails early if there is no directory, since the PDF is to be produced inside it.
    ASSERT_TRUE(pasta.isValid());
    TgbTitulo t;
    u409_preenche(t);
    // Different from the number set by u409_preenche, so the bars must come from this title's
    // data.
    t.NossoNumero = QStringLiteral("98765");
    QString lido;
    // A fatal assertion inside the helper would only leave the helper; the wrapper makes it end
    // this test too, before an empty text is compared.
    ASSERT_NO_FATAL_FAILURE(test::le_barras_boleto(t, pasta.path(), lido));
    // Bank 409 followed by 9, the currency digit for the real.
    EXPECT_EQ(lido.left(4), QStringLiteral("4099"));
    // Here the free field comes from the printed bars and not from the object: 5, payee 0012345,
    // 00, and 98765 filled to 15 digits.
    EXPECT_EQ(lido.mid(19), QStringLiteral("5001234500000000000098765"));
}

}  // namespace
}  // namespace zx
