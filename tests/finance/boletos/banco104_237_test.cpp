// Banks 104 and 237: own-number digits, free fields and printed boxes by wallet, and bank 237's
// CNAB 400 remittance read back position by position from the file on disk.

#include "finance/boletos/banks/gbCob104.h"
#include "finance/boletos/banks/gbCob237.h"
#include "finance/boletos/gbCobranca.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace zx {
namespace {

// One row per wallet of bank 104: what the title is given, then the digit, free field and printed
// boxes expected from it. Wallet 14 is tried with a six-digit payee code and the others with an
// eight-digit one, so the code and its digit are part of the row.
struct f_Caso104 {
    const char* carteira;
    const char* nosso_numero;
    const char* codigo_cedente;
    const char* digito_cedente;
    // What CalculaDigitoNossoNumero returns. For wallet 14 it differs from the digit in the
    // printed box: 0000000123 sums to 16, remainder 5, digit 6, while the box runs over
    // 14000000000000123, which sums to 54, remainder 10, digit 1.
    const char* digito;
    // 25 digits. Wallets 11, 12 and 09 hold ten of own number, four of agency, a group of three
    // and eight of payee code. Wallet 14 holds payee code and digit, the own number as 000, 000
    // and 000000123 parted by 1 and 4, then a check digit over the 24 before it.
    const char* campo_livre;
    const char* caixa_agencia;
    const char* caixa_nosso_numero;
    const char* caixa_carteira;
};

// The own number is 123 in all four rows, so the digits differ by wallet prefix alone. With
// weights 2 to 9 from the right, wallet 11 makes 8200000123, sum 44, remainder 0, digit 0; wallet
// 12 makes 9000000123, sum 43, remainder 10, digit 1; wallet 09 adds no prefix, sum 16, remainder
// 5, digit 6.
const f_Caso104 f_casos104[] = {
    {"11", "123", "87654321", "5", "0",
     "8200000123"
     "1234"
     "870"
     "87654321",
     "1234.870.87654321-5", "8200000123-0", "SR"},
    {"12", "123", "87654321", "5", "1",
     "9000000123"
     "1234"
     "870"
     "87654321",
     "1234.870.87654321-5", "9000000123-1", "CR"},
    {"09", "123", "87654321", "5", "6",
     "0000000123"
     "1234"
     "009"
     "87654321",
     "1234.87654321-5", "0000000123-6", "09"},
    {"14", "123", "123456", "7", "6",
     "123456700010004000000123"
     "1",
     "1234/123456-7", "14000000000000123-1", "RG"},
};

// Base title for both banks. Wallet and own number are left unset, and a caller sets them before
// asking for digit, bars or boxes. Changing a value here moves the expected fields of several
// tests below, among them the 20-position payee code and the name in bank 237's header.
void f_preenche_titulo(TgbTitulo& titulo, const QString& banco) {
    titulo.Cedente.ContaBancaria.Banco.DefineCodigo(banco);
    titulo.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    titulo.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    titulo.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    titulo.Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
    titulo.Cedente.CodigoCedente = QStringLiteral("4567");
    titulo.Cedente.Nome = QStringLiteral("Comércio Zentorix Ltda");
    titulo.DataVencimento = data_hora(QDate(2025, 3, 10));
    titulo.DataDocumento = data_hora(QDate(2025, 2, 20));
    // Amounts count ten-thousandths of a real, so this is 10000000 units, written to a remittance
    // as 100000 cents.
    titulo.ValorDocumento = 1000 * kUmReal;
}

TEST(Banco104, DigitoCampoLivreECaixasPorCarteira) {
    for (const f_Caso104& caso : f_casos104) {
        SCOPED_TRACE(caso.carteira);
        TgbTitulo titulo;
        f_preenche_titulo(titulo, QStringLiteral("104"));
        titulo.Carteira = QString::fromLatin1(caso.carteira);
        titulo.NossoNumero = QString::fromLatin1(caso.nosso_numero);
        // Replaces the 4567 set by the helper, so it has to follow that call. The digit matters
        // beyond the box: wallet 14's free field carries it right after the code, 123456 then 7.
        titulo.Cedente.CodigoCedente = QString::fromLatin1(caso.codigo_cedente);
        titulo.Cedente.DigitoCodigoCedente = QString::fromLatin1(caso.digito_cedente);
        titulo.EspecieDocumento = edDuplicataMercantil;

        EXPECT_EQ(titulo.CalculaDigitoNossoNumero(), QString::fromLatin1(caso.digito));
        // The bars carry the free field whole at 20-44, so a scanner names this title.
        const auto barras = titulo.CodigoBarras();
        // A code of another length would shift the free field, so the test stops before comparing
        // digits cut from the wrong place.
        ASSERT_EQ(barras->Codigo.size(), 44);
        EXPECT_EQ(barras->Codigo.mid(19), QString::fromLatin1(caso.campo_livre));
        // The bank number, then 9, the currency digit for the real. The fifth digit, the bar
        // code's own check digit, is left out of the comparison.
        EXPECT_EQ(barras->Codigo.left(4), QStringLiteral("1049"));

        auto banco = cria_classe_banco(QStringLiteral("TgbBanco104"));
        ASSERT_TRUE(banco);
        // Seeded with x so that a box FormatarBoleto leaves untouched, or appends to, shows up as
        // a mismatch instead of passing as empty.
        QString agencia = QStringLiteral("x"), nosso = QStringLiteral("x"),
                carteira = QStringLiteral("x"), especie = QStringLiteral("x");
        banco->FormatarBoleto(titulo, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, QString::fromLatin1(caso.caixa_agencia));
        EXPECT_EQ(nosso, QString::fromLatin1(caso.caixa_nosso_numero));
        EXPECT_EQ(carteira, QString::fromLatin1(caso.caixa_carteira));
        EXPECT_EQ(especie, QStringLiteral("DM"));
    }
}

// Abbreviation printed for a document kind. Rent and warrant share OU with the kind for others, so
// three rows carry the same trace text and a failure there has to be told apart by its order.
TEST(Banco104, EspecieDocumentoENomeEModulo) {
    const struct {
        TEspecieDocumento especie;
        const char* texto;
    } casos[] = {{edOutros, "OU"},
                 {edAluguel, "OU"},
                 {edWarrant, "OU"},
                 {edApoliceSeguro, "AP"},
                 {edFatura, "FAT"},
                 {edNotaPromissoriaRural, "NPR"},
                 {edTriplicataServico, "TS"},
                 {edRecibo, "RC"},
                 {edDuplicataMercantialIndicacao, "DMI"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        TgbTitulo titulo;
        f_preenche_titulo(titulo, QStringLiteral("104"));
        titulo.Carteira = QStringLiteral("12");
        titulo.NossoNumero = QStringLiteral("1");
        titulo.EspecieDocumento = caso.especie;
        auto banco = cria_classe_banco(QStringLiteral("TgbBanco104"));
        QString agencia, nosso, carteira, especie;
        banco->FormatarBoleto(titulo, agencia, nosso, carteira, especie);
        EXPECT_EQ(especie, QString::fromLatin1(caso.texto));
    }
    TgbBanco banco;
    banco.DefineCodigo(QStringLiteral("104"));
    EXPECT_EQ(banco.Nome(), QStringLiteral("Caixa Econ. Federal"));
    // The last argument chooses between remainder and digit. 0000000001 has one non-zero digit at
    // weight 2, so the sum is 2: true returns the remainder 2, false returns 11 - 2 = 9.
    EXPECT_EQ(TgbBanco104::Modulo11_Caixa(QStringLiteral("0000000001"), 9, true),
              QStringLiteral("2"));
    EXPECT_EQ(TgbBanco104::Modulo11_Caixa(QStringLiteral("0000000001"), 9, false),
              QStringLiteral("9"));
}

// Runs the action and hands back the text of its ErroBoleto. An action that does not throw gives
// an empty string, which cannot equal an expected message, so a missing refusal fails the
// comparison. Other exception types pass through to the test runner.
QString f_mensagem(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const ErroBoleto& erro) {
        return erro.mensagem();
    }
    return {};
}

TEST(Banco237, DigitoCampoLivreECaixas) {
    const struct {
        const char* nosso_numero;
        const char* digito;
    } casos[] = {{"2", "P"}, {"7", "0"}, {"3", "8"}};
    // The digit covers wallet and own number padded to eleven, 09 and 00000000002, with weights 2
    // to 7 repeating from the right, which puts the 9 at weight 7. Number 2 gives 4 + 63 = 67,
    // remainder 1, written P; 7 gives 77, remainder 0, digit 0; 3 gives 69, remainder 3, digit 8.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nosso_numero);
        TgbTitulo titulo;
        f_preenche_titulo(titulo, QStringLiteral("237"));
        titulo.Carteira = QStringLiteral("09");
        titulo.NossoNumero = QString::fromLatin1(caso.nosso_numero);
        EXPECT_EQ(titulo.CalculaDigitoNossoNumero(), QString::fromLatin1(caso.digito));
    }
    TgbTitulo titulo;
    f_preenche_titulo(titulo, QStringLiteral("237"));
    titulo.Carteira = QStringLiteral("09");
    titulo.NossoNumero = QStringLiteral("2");
    const auto barras = titulo.CodigoBarras();
    ASSERT_EQ(barras->Codigo.size(), 44);
    EXPECT_EQ(barras->Codigo.left(4), QStringLiteral("2379"));
    // Agency, wallet, own number in eleven, account in seven and a closing zero: 4 + 2 + 11 + 7 +
    // 1 = 25. The digits of agency and account are left out here, although the box below prints
    // both.
    EXPECT_EQ(barras->Codigo.mid(19), QStringLiteral("1234"
                                                     "09"
                                                     "00000000002"
                                                     "0012345"
                                                     "0"));

    auto banco = cria_classe_banco(QStringLiteral("TgbBanco237"));
    ASSERT_TRUE(banco);
    QString agencia, nosso, carteira, especie;
    banco->FormatarBoleto(titulo, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("1234-5 / 0012345-6"));
    EXPECT_EQ(nosso, QStringLiteral("09/00000000002-P"));
    // Three digits in the wallet box, against two in the free field and in front of the own
    // number.
    EXPECT_EQ(carteira, QStringLiteral("009"));
    // No document kind was set on this title, so this also pins what the default prints as.
    EXPECT_EQ(especie, QStringLiteral("DM"));
    EXPECT_EQ(titulo.Cedente.ContaBancaria.Banco.Nome(), QStringLiteral("BRADESCO"));
}

// The return window will settle by these kinds: a liquidation must be one, a refusal another.
TEST(Banco237, TabelaDeOcorrenciasDoRetorno) {
    const auto tabela = TgbBanco237().TabelaOcorrencias();
    QStringList codigos;
    // A code may stand once in the table. The search below takes the first match, so a second row
    // with the same code would go unnoticed there.
    for (const OcorrenciaBanco& ocorrencia : tabela) {
        EXPECT_EQ(ocorrencia.layout, laCNAB400);
        EXPECT_FALSE(codigos.contains(ocorrencia.codigo)) << ocorrencia.codigo.toStdString();
        codigos << ocorrencia.codigo;
    }
    const struct {
        const char* codigo;
        TTipoOcorrencia tipo;
        const char* texto;
    } casos[] = {
        {"02", toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {"03", toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {"06", toRetornoLiquidado, "06-Liquidação  normal"},
        {"10", toRetornoBaixado, "10-Baixado conforme instruções da Agência"},
        {"15", toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {"17", toRetornoLiquidadoSemRegistro, "17-Liquidação após baixa ou Título não registrado"},
        {"23", toRetornoEncaminhadoACartorio, "22-Entrada do Título em Cartório"},
        {"24", toRetornoRegistroRecusado, "23-Entrada rejeitada por CEP Irregular"},
        {"28", toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
        {"32", toRetornoComandoRecusado, "32-Instrução Rejeitada"},
        {"69", toRetornoOutrasOcorrencias, "69-Cancelamento dos dados do rateio"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        const auto it = std::find_if(tabela.begin(), tabela.end(), [&](const OcorrenciaBanco& o) {
            return o.codigo == QLatin1String(caso.codigo);
        });
        // The iterator is read right after this, so a code absent from the table has to end the
        // test here.
        ASSERT_NE(it, tabela.end());
        EXPECT_EQ(it->tipo, caso.tipo);
        // The text is compared whole, down to the double space in the text of code 06; fromUtf8
        // keeps the accents of the source.
        EXPECT_EQ(it->texto, QString::fromUtf8(caso.texto));
    }
}

// One remittance written to disk and split at CR LF as a bank would read it.
class Remessa237 : public ::testing::Test {
protected:
    // Runs before each test of the fixture with a new folder and a new collection, so no
    // remittance carries over between tests. A failure of the assertion keeps the test body from
    // running.
    void SetUp() override {
        ASSERT_TRUE(pasta_.isValid());
        cobranca_.NomeArquivo = pasta_.filePath(QStringLiteral("cb237.rem"));
        cobranca_.NumeroArquivo = 42;
        cobranca_.DataArquivo = data_hora(QDate(2025, 2, 21));
        cobranca_.LayoutArquivo = laCNAB400;
    }

    // A title the CNAB 400 writer accepts, with every optional amount and date in use. Tests start
    // from it and change one thing, so what they see comes from that change.
    static void titulo_completo(TgbTitulo& titulo) {
        f_preenche_titulo(titulo, QStringLiteral("237"));
        titulo.Carteira = QStringLiteral("09");
        titulo.NossoNumero = QStringLiteral("2");
        titulo.NumeroDocumento = QStringLiteral("NF 1234/1");
        // Dates count in days. Five after the due date becomes 0605 at 157-160, the last two
        // digits being the days.
        titulo.DataProtesto = titulo.DataVencimento + 5;
        // 20.00 on a document of 1000.00 is 2 %, which the detail holds as a percentage: 2 at
        // position 66, then 0200 at 67-70.
        titulo.ValorMulta = 20 * kUmReal;
        titulo.ValorMoraJuros = 15050;  // 1.505: half a cent up
        titulo.Sacado.TipoInscricao = tiPessoaFisica;
        titulo.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
        titulo.Sacado.Nome = QStringLiteral("José da Conceição");
        titulo.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores");
        titulo.Sacado.Endereco.Numero = QStringLiteral("10");
        titulo.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
        titulo.Sacado.Endereco.Bairro = QStringLiteral("Centro");
        titulo.Sacado.Endereco.Cidade = QStringLiteral("Pomerode");
        titulo.Sacado.Endereco.Estado = QStringLiteral("SC");
        // Five digits on purpose: the file must fill them on the right, 89107000.
        titulo.Sacado.Endereco.CEP = QStringLiteral("89107");
        titulo.DefineInstrucoes(
            {QStringLiteral("Não receber após 30 dias"), QStringLiteral("Linha 2")});
    }

    // Reads back what is on disk. A file that cannot be opened gives no lines and one without a
    // final CR LF gives a single marker line, so either fails the count of lines that callers
    // assert first.
    QStringList linhas_gravadas() const {
        QFile arquivo(cobranca_.NomeArquivo);
        if (!arquivo.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = arquivo.readAll();
        if (!bytes.endsWith("\r\n"))
            return {QStringLiteral("sem CR LF no fim")};
        // The last CR LF is taken off before splitting, or the list would end in an empty line.
        // Windows-1252 uses one byte per character, so a line's size is also its length in bytes.
        QStringList linhas = de_windows1252(bytes.chopped(2)).split(QStringLiteral("\r\n"));
        return linhas;
    }

    QTemporaryDir pasta_;
    TgbCobranca cobranca_;
};

// Positions as the bank's layout counts them: first..last, 1-based.
QString f_campo(const QString& linha, int de, int ate) {
    // Positions 109 to 110 become mid(108, 2). A line that is too short gives a shorter string and
    // fails the comparison without an out-of-range read.
    return linha.mid(de - 1, ate - de + 1);
}

TEST_F(Remessa237, UmTituloPosicaoAPosicao) {
    TgbTitulo titulo;
    titulo_completo(titulo);
    cobranca_.Titulos.AdicionaCopia(titulo);
    ASSERT_TRUE(cobranca_.GeraArquivoRemessa());
    const QStringList linhas = linhas_gravadas();
    // Header, one detail and trailer. The references below index the list, so the count is
    // asserted first.
    ASSERT_EQ(linhas.size(), 3);
    for (const QString& linha : linhas)
        EXPECT_EQ(linha.size(), 400);
    const QString& header = linhas[0];
    const QString& detalhe = linhas[1];
    const QString& trailer = linhas[2];

    // Values are plain capitals because the writer drops accents: José da Conceição arrives as
    // JOSE DA CONCEICAO. Text is padded with blanks on the right, numbers with zeros on the left.
    // The address at 275-314 fills its 40 positions exactly.
    const struct {
        const QString* linha;
        int de, ate;
        const char* esperado;
    } campos[] = {
        {&header, 1, 11, "01REMESSA01"},
        {&header, 12, 26, "COBRANCA       "},
        {&header, 27, 46, "00000000000000004567"},
        {&header, 47, 76, "COMERCIO ZENTORIX LTDA        "},
        {&header, 77, 94, "237BRADESCO       "},
        {&header, 95, 100, "210225"},
        {&header, 101, 108, "        "},
        {&header, 109, 117, "MX0000042"},
        {&header, 395, 400, "000001"},
        {&detalhe, 1, 21, "100000000000000000000"},
        {&detalhe, 22, 37, "0090123400123456"},
        {&detalhe, 38, 62, "2                        "},
        {&detalhe, 63, 70,
         "0002"
         "0200"},
        {&detalhe, 71, 82, "00000000002P"},
        {&detalhe, 83, 94, "00000000002N"},
        {&detalhe, 109, 110, "01"},
        {&detalhe, 111, 120, "NF 1234/1 "},
        {&detalhe, 121, 126, "100325"},
        {&detalhe, 127, 139, "0000000100000"},
        {&detalhe, 140, 150, "2370000001N"},
        {&detalhe, 151, 156, "200225"},
        {&detalhe, 157, 160, "0605"},
        {&detalhe, 161, 173, "0000000000151"},
        {&detalhe, 219, 234, "0100012345678909"},
        {&detalhe, 235, 274, "JOSE DA CONCEICAO                       "},
        {&detalhe, 275, 314, "RUA DAS FLORES 10 SALA 2 CENTRO POMERODE"},
        {&detalhe, 327, 334, "89107000"},
        {&detalhe, 335, 394, "NAO RECEBER APOS 30 DIAS  LINHA 2                           "},
        {&detalhe, 395, 400, "000002"},
        {&trailer, 1, 1, "9"},
        {&trailer, 395, 400, "000003"},
    };
    for (const auto& campo : campos) {
        // The trace gives positions but not the record; 395-400 is checked on all three, where the
        // expected sequence number tells them apart.
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(campo.de).arg(campo.ate).toStdString());
        EXPECT_EQ(f_campo(*campo.linha, campo.de, campo.ate), QString::fromLatin1(campo.esperado));
    }
    EXPECT_EQ(f_campo(trailer, 2, 394), QString(393, ' '));
    EXPECT_EQ(f_campo(detalhe, 180, 218), QString(39, '0'));
}

// The fine is entered as an amount and written as a percentage of the document with two decimals.
// 0.50 on 3.00 is 16.667 %, rounded to 1667 behind the leading 2. With no fine the leading digit
// is 0 too, and with no protest date all four positions of that field are zero.
TEST_F(Remessa237, MultaEProtestoPorTitulo) {
    const struct {
        TMoeda multa, documento;
        int dias_protesto;           // 0: no protest date
        const char* multa_campo;     // 66-70
        const char* protesto_campo;  // 157-160
    } casos[] = {
        {20 * kUmReal, 1000 * kUmReal, 5, "20200", "0605"}, {0, 1000 * kUmReal, 0, "00000", "0000"},
        {25000, 1000 * kUmReal, 1, "20025", "0601"},   // 2.50 is 0.25 %
        {33333, 1000 * kUmReal, 99, "20033", "0699"},  // 3.3333 is 0.33333 %
        {5000, 3 * kUmReal, 30, "21667", "0630"},      // 0.50 of 3.00: 16.667 %
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.multa_campo);
        // The collection belongs to the fixture and lives through the loop; without this the
        // earlier titles would be written again and the count of three lines would fail.
        cobranca_.Titulos.Clear();
        TgbTitulo titulo;
        titulo_completo(titulo);
        titulo.ValorMulta = caso.multa;
        titulo.ValorDocumento = caso.documento;
        // Zero stands for no date, so a row of 0 days must clear the date the helper has set, not
        // place the protest on the due date.
        titulo.DataProtesto = caso.dias_protesto ? titulo.DataVencimento + caso.dias_protesto : 0;
        cobranca_.Titulos.AdicionaCopia(titulo);
        ASSERT_TRUE(cobranca_.GeraArquivoRemessa());
        const QStringList linhas = linhas_gravadas();
        ASSERT_EQ(linhas.size(), 3);
        EXPECT_EQ(f_campo(linhas[1], 66, 70), QString::fromLatin1(caso.multa_campo));
        EXPECT_EQ(f_campo(linhas[1], 157, 160), QString::fromLatin1(caso.protesto_campo));
    }
}

// Sequence numbers run over the whole file, header and trailer included: 000001 to 000004 for two
// titles.
TEST_F(Remessa237, DoisTitulosNumeradosEmSequencia) {
    TgbTitulo titulo;
    titulo_completo(titulo);
    cobranca_.Titulos.AdicionaCopia(titulo);
    titulo.NossoNumero = QStringLiteral("7");
    cobranca_.Titulos.AdicionaCopia(titulo);
    ASSERT_TRUE(cobranca_.GeraArquivoRemessa());
    const QStringList linhas = linhas_gravadas();
    ASSERT_EQ(linhas.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f_campo(linhas[i], 395, 400), QStringLiteral("%1").arg(i + 1, 6, 10, QChar('0')));
    // The second title's own number 7 in eleven digits, followed by its check digit, which is 0
    // because 14 + 63 = 77 leaves no remainder.
    EXPECT_EQ(f_campo(linhas[2], 71, 82), QStringLiteral("000000000070"));
}

// A refusal must leave an earlier file of the same name byte for byte as it was. The writer
// therefore has to find every fault before it truncates or replaces the target.
TEST_F(Remessa237, RecusasNaoDeixamArquivo) {
    const QString arquivo_anterior = QStringLiteral("remessa anterior\r\n");
    const struct {
        const char* nome;
        // Receives both the second title and the collection, since some refusals come from the
        // layout and not from a title.
        std::function<void(TgbTitulo&, TgbCobranca&)> prepara;
        const char* mensagem;
    } casos[] = {
        {"baixa", [](TgbTitulo& t, TgbCobranca&) { t.TipoOcorrencia = toRemessaBaixar; },
         "Ocorrência inválida em remessa - Nosso número: 2"},
        {"alterar vencimento",
         [](TgbTitulo& t, TgbCobranca&) { t.TipoOcorrencia = toRemessaAlterarVencimento; },
         "Ocorrência inválida em remessa - Nosso número: 2"},
        {"protesto de 100 dias",
         [](TgbTitulo& t, TgbCobranca&) { t.DataProtesto = t.DataVencimento + 100; },
         "Prazo para protesto inválido: o protesto deve ser de 1 a 99 dias após o vencimento - "
         "Nosso número: 2"},
        {"protesto no vencimento",
         [](TgbTitulo& t, TgbCobranca&) { t.DataProtesto = t.DataVencimento; },
         "Prazo para protesto inválido: o protesto deve ser de 1 a 99 dias após o vencimento - "
         "Nosso número: 2"},
        {"protesto antes do vencimento",
         [](TgbTitulo& t, TgbCobranca&) { t.DataProtesto = t.DataVencimento - 3; },
         "Prazo para protesto inválido: o protesto deve ser de 1 a 99 dias após o vencimento - "
         "Nosso número: 2"},
        {"multa sobre título sem valor", [](TgbTitulo& t, TgbCobranca&) { t.ValorDocumento = 0; },
         "Percentual de multa inválido: a multa deve ser menor que o valor do documento - "
         "Nosso número: 2"},
        {"título de outro banco",
         [](TgbTitulo& t, TgbCobranca&) {
             // The title before it is of bank 237 and the message names 237, so the odd one out is
             // the later title.
             t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("104"));
         },
         "Titulo não pertence ao banco 237 - BRADESCO"},
        {"CNAB 240", [](TgbTitulo&, TgbCobranca& c) { c.LayoutArquivo = laCNAB240; },
         "A geração de arquivo de remessa para o BRADESCO não está está disponível para o layout "
         "laCNAB240"},
        {"outro layout", [](TgbTitulo&, TgbCobranca& c) { c.LayoutArquivo = laOutro; },
         "Layout de arquivo inválido. Diferente de laCNAB400"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        {
            // The inner block closes the file before the remittance is generated, so the old
            // content is on disk by then.
            QFile anterior(cobranca_.NomeArquivo);
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly | QIODevice::Truncate));
            anterior.write(arquivo_anterior.toLatin1());
        }
        cobranca_.Titulos.Clear();
        // Two of the cases change the layout of the shared collection; it is put back before the
        // next one prepares its own.
        cobranca_.LayoutArquivo = laCNAB400;
        TgbTitulo bom;
        titulo_completo(bom);
        // Another own number than the refused title's 2, so a message ending in 2 proves which
        // title was refused.
        bom.NossoNumero = QStringLiteral("7");
        TgbTitulo titulo;
        titulo_completo(titulo);
        // Must run before the title is added, as the change is made on this local object.
        caso.prepara(titulo, cobranca_);
        // The refused title second: the good one before it must not reach the file either.
        cobranca_.Titulos.AdicionaCopia(bom);
        cobranca_.Titulos.AdicionaCopia(titulo);
        EXPECT_EQ(f_mensagem([&] { cobranca_.GeraArquivoRemessa(); }),
                  QString::fromUtf8(caso.mensagem));
        QFile depois(cobranca_.NomeArquivo);
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        EXPECT_EQ(depois.readAll(), arquivo_anterior.toLatin1());
    }
}

}  // namespace
}  // namespace zx
