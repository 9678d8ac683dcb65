// Bank 001's return files composed here field by field at the bank's positions and read through
// the collection and the bank class: every field a detail carries lands in its title, and each
// reason table describes all its codes.

#include "finance/boletos/banks/retorno001.h"
#include "finance/boletos/gbCobranca.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zx {
namespace {

// A blank record with fields put at positions counted from 1.
class Linha {
public:
    // The width is the record size of the layout, 240 or 400 in these tests. A position that no
    // em() call touches stays a blank, which is how a test leaves a field unfilled.
    explicit Linha(int tamanho) : texto_(tamanho, QLatin1Char(' ')) {}
    // Replaces as many characters as the value holds, so the record keeps its width as long as the
    // value ends inside it; a value running past the end would lengthen the record. A 15-character
    // value at 82 fills positions 82 to 96. Where two calls overlap, the later one wins.
    Linha& em(int de, const QString& valor) {
        texto_.replace(de - 1, valor.size(), valor);
        return *this;
    }
    // Decoding from UTF-8 first makes an accented letter take one position instead of two bytes.
    Linha& em(int de, const char* valor) { return em(de, QString::fromUtf8(valor)); }
    QString texto() const { return texto_; }

private:
    QString texto_;
};

// The arguments go day, month, year, the order in which the records write a date; QDate takes them
// the other way round.
TDataHora dia(int d, int m, int a) {
    return data_hora(QDate(a, m, d));
}

// The name has blanks on both sides and the file number is "   77 ", so the test sees that both
// are read without their padding. The date at 144 has a four-digit year: "03042025" is 3 April
// 2025. The 0 at position 8 marks the file header.
QString cabecalho_240() {
    return Linha(240)
        .em(1, "00100000")
        .em(18, "1")
        .em(19, "00012345678909")
        .em(33, "0012345670019001")
        .em(53, "01234")
        .em(58, "5")
        .em(59, "000000098765")
        .em(71, "0")
        .em(73, "  PADARIA DO ZE  ")
        .em(143, "2")
        .em(144, "03042025")
        .em(158, "   77 ")
        .texto();
}

// Only the arguments change from title to title; the rest is fixed so that one loop can check it
// in all of them. Position 8 holds 3 for a detail and position 14 the segment letter. Amounts are
// 15 digits of cents: "000000000012345" is 123.45. An empty reason leaves its field blank.
QString segmento_t(const char* ocorrencia, const char* nosso_numero, const char* vencimento,
                   const char* motivo) {
    return Linha(240)
        .em(1, "00100013")
        .em(14, "T")
        .em(16, ocorrencia)
        .em(38, nosso_numero)
        .em(59, " NF 55 ")
        .em(74, vencimento)
        .em(82, "000000000012345")
        .em(133, "2")
        .em(134, "012345678000195")
        .em(149, " MERCADO BOM PRECO ")
        .em(199, "000000000000275")
        .em(214, motivo)
        .texto();
}

// The amounts all differ, so two fields swapped by the reader would fail the test. The one at 108
// is padded with blanks instead of zeros and must still read as 5.05. The occurrence date at 138
// is fixed, while the credit date at 146 is the caller's.
QString segmento_u(const char* credito) {
    return Linha(240)
        .em(1, "00100013")
        .em(14, "U")
        .em(18, "000000000000101")
        .em(33, "000000000000202")
        .em(48, "000000000000303")
        .em(63, "000000000000404")
        .em(78, "000000000012000")
        .em(93, "000000000011725")
        .em(108, "            505")
        .em(123, "000000000000606")
        .em(138, "04042025")
        .em(146, credito)
        .texto();
}

// The caller must put each segment U right after its segment T, because the U completes the title
// that the T on the line before it opened.
QStringList arquivo_240(const QStringList& detalhes) {
    // The second em() writes over positions 9 to 11, so the lot header starts with "00100011T01".
    QStringList l{cabecalho_240(), Linha(240).em(1, "00100011R01").em(9, "T01").texto()};
    l << detalhes;
    // Position 8 tells the trailers apart: 5 closes the lot and 9 the file. The 9 must come last,
    // since a return that ends without the file trailer is refused.
    l << Linha(240).em(1, "00100015").texto() << Linha(240).em(1, "00199999").texto();
    return l;
}

TEST(Retorno001Campos, Cnab240HeaderAndSegmentsLandInTheTitle) {
    // Eight details make four titles. Each pair has its own credit date, from 5 to 8 April, so a
    // date taken from a neighbouring title would show up.
    const QStringList linhas = arquivo_240({
        segmento_t("06", "123456700012", "10042025", "03"),
        segmento_u("05042025"),
        segmento_t("17", "12345670000000099   ", "00000000", ""),
        segmento_u("06042025"),
        segmento_t("09", "12345600001", "10042025", "13"),
        segmento_u("07042025"),
        segmento_t("02", "12345600002", "10042025", "00"),
        segmento_u("08042025"),
    });
    TgbCobranca cobranca;
    ASSERT_TRUE(cobranca.LerRetorno(QStringLiteral("001"), linhas));
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB240);
    EXPECT_EQ(cobranca.DataArquivo, dia(3, 4, 2025));
    EXPECT_EQ(cobranca.NumeroArquivo, 77);
    ASSERT_EQ(cobranca.Titulos.Count(), 4);

    // These values come from the header and from the fixed part of the segments, so they must be
    // the same in each title; the header's company data is repeated in every one.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TgbTitulo& t = cobranca.Titulos.Items(i);
        const TgbCedente& c = t.Cedente;
        EXPECT_EQ(c.TipoInscricao, tiPessoaFisica);
        EXPECT_EQ(c.NumeroCPFCGC, QStringLiteral("00012345678909"));
        EXPECT_EQ(c.CodigoCedente, QStringLiteral("0012345670019001"));
        EXPECT_EQ(c.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
        EXPECT_EQ(c.ContaBancaria.DigitoAgencia, QStringLiteral("5"));
        EXPECT_EQ(c.ContaBancaria.NumeroConta, QStringLiteral("000000098765"));
        EXPECT_EQ(c.ContaBancaria.DigitoConta, QStringLiteral("0"));
        EXPECT_EQ(c.Nome, QStringLiteral("PADARIA DO ZE"));
        EXPECT_EQ(c.ContaBancaria.Banco.Codigo(), QStringLiteral("001"));
        EXPECT_EQ(t.SeuNumero, QStringLiteral("NF 55"));
        // The file counts cents, so 12345 becomes 123.45 reais. Multiplying before dividing by 100
        // keeps the cents.
        EXPECT_EQ(t.ValorDocumento, 12345 * kUmReal / 100);
        EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaJuridica);
        EXPECT_EQ(t.Sacado.NumeroCPFCGC, QStringLiteral("012345678000195"));
        EXPECT_EQ(t.Sacado.Nome, QStringLiteral("MERCADO BOM PRECO"));
        EXPECT_EQ(t.ValorDespesaCobranca, 275 * kUmReal / 100);
        EXPECT_EQ(t.ValorMoraJuros, 101 * kUmReal / 100);
        EXPECT_EQ(t.ValorDesconto, 202 * kUmReal / 100);
        EXPECT_EQ(t.ValorAbatimento, 303 * kUmReal / 100);
        EXPECT_EQ(t.ValorIOF, 404 * kUmReal / 100);
        EXPECT_EQ(t.ValorOutrasDespesas, 505 * kUmReal / 100);
        EXPECT_EQ(t.ValorOutrosCreditos, 606 * kUmReal / 100);
        EXPECT_EQ(t.ValorPago, 120 * kUmReal);
        EXPECT_EQ(t.ValorCreditado, 11725 * kUmReal / 100);
        EXPECT_EQ(t.DataOcorrencia, dia(4, 4, 2025));
    }
    const TgbTitulo& liquidado = cobranca.Titulos.Items(0);
    const TgbTitulo& apos_baixa = cobranca.Titulos.Items(1);
    const TgbTitulo& baixado = cobranca.Titulos.Items(2);
    const TgbTitulo& confirmado = cobranca.Titulos.Items(3);

    // The own number without the check digit of an 11-digit number; 17 digits as they are.
    EXPECT_EQ(liquidado.NossoNumero, QStringLiteral("12345670001"));
    // The field is 20 positions wide, so the 17 digits are followed by three blanks, which must
    // not reach the title.
    EXPECT_EQ(apos_baixa.NossoNumero, QStringLiteral("12345670000000099"));
    // This number has 11 digits with no check digit after them, so nothing is cut off; the first
    // title's 12 digits lose their last one.
    EXPECT_EQ(baixado.NossoNumero, QStringLiteral("12345600001"));

    EXPECT_EQ(liquidado.DataVencimento, dia(10, 4, 2025));
    EXPECT_EQ(apos_baixa.DataVencimento, 0);  // "00000000" sets no date

    // Only a liquidation (06 or 17) takes the credit date.
    EXPECT_EQ(liquidado.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(liquidado.DataCredito, dia(5, 4, 2025));
    EXPECT_EQ(apos_baixa.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(apos_baixa.DataCredito, dia(6, 4, 2025));
    EXPECT_EQ(baixado.TipoOcorrencia, toRetornoBaixado);
    // The segment U of this title does carry a credit date, 7 April, so the zero comes from the
    // occurrence 09 and not from an empty field.
    EXPECT_EQ(baixado.DataCredito, 0);
    EXPECT_EQ(confirmado.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(confirmado.DataCredito, 0);

    // The reason table follows the occurrence: liquidations and write-offs, then rejections.
    EXPECT_EQ(liquidado.MotivoRejeicaoComando, QStringLiteral("03"));
    EXPECT_EQ(liquidado.DescricaoMotivoRejeicaoComando, QStringLiteral("03-No próprio banco"));
    EXPECT_EQ(liquidado.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação"));
    // A blank reason field gives an empty description, even for an occurrence that has a table.
    EXPECT_EQ(apos_baixa.DescricaoMotivoRejeicaoComando, QString());
    EXPECT_EQ(baixado.DescricaoMotivoRejeicaoComando, QStringLiteral("13-Decurso prazo - Banco"));
    // Occurrence 02 looks its reasons up among the rejections, where "00" stands for no entry and
    // so gives no text.
    EXPECT_EQ(confirmado.DescricaoMotivoRejeicaoComando, QString());
}

// A 1 at position 1 marks the detail. The amounts have 13 digits of cents, and the one at 280 is
// padded with blanks to show that it still reads as 0.55. The date at 111 has a two-digit year:
// "200325" is 20 March 2025.
QString detalhe_400(const char* inscricao, const char* ocorrencia, const char* motivo) {
    return Linha(400)
        .em(1, "1")
        .em(2, inscricao)
        .em(4, "12345678000195")
        .em(18, "4321")
        .em(22, "X")
        .em(38, "PEDIDO 900")
        .em(63, "12345670042")
        .em(81, motivo)
        .em(107, "17")
        .em(109, ocorrencia)
        .em(111, "200325")
        .em(117, "DUP 12/3")
        .em(153, "0000000015000")
        .em(189, "0000000000350")
        .em(215, "0000000000011")
        .em(228, "0000000000022")
        .em(241, "0000000000033")
        .em(254, "0000000015044")
        .em(267, "0000000000044")
        .em(280, "         0055")
        .em(347, "LOJA CENTRAL")
        .texto();
}

TEST(Retorno001Campos, Cnab400DetailFieldsLandInTheTitle) {
    // Six records, of which only the three of type 1 become titles. The type 7 record carries
    // occurrence 06, so reading it by mistake would add a payment and change the count.
    const QStringList linhas = {
        Linha(400)
            .em(1, "02RETORNO01COBRANCA")
            .em(47, "  PADARIA DO ZE")
            .em(77, "001")
            .em(95, "190325")
            .em(101, "0000123")
            .texto(),
        detalhe_400("01", "06", "00"),
        Linha(400).em(1, "7").em(109, "06").texto(),  // type 7: not this reader's detail
        detalhe_400("02", "03", "21"),
        detalhe_400("03", "09", "  "),
        Linha(400).em(1, "9").texto(),
    };
    TgbCobranca cobranca;
    ASSERT_TRUE(cobranca.LerRetorno(QStringLiteral("001"), linhas));
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cobranca.DataArquivo, dia(19, 3, 2025));
    EXPECT_EQ(cobranca.NumeroArquivo, 123);
    ASSERT_EQ(cobranca.Titulos.Count(), 3);
    // In the order of the details, whose codes are "01", "02" and "03"; the last is neither kind
    // of person and falls to tiOutro.
    const TTipoInscricao tipos[] = {tiPessoaFisica, tiPessoaJuridica, tiOutro};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TgbTitulo& t = cobranca.Titulos.Items(i);
        EXPECT_EQ(t.Cedente.TipoInscricao, tipos[i]);
        EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
        EXPECT_EQ(t.Cedente.Nome, QStringLiteral("PADARIA DO ZE"));
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("001"));
        EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("4321"));
        EXPECT_EQ(t.Cedente.ContaBancaria.DigitoAgencia, QStringLiteral("X"));
        // Trimmed before comparing, so blanks the reader may leave around the text do not matter
        // here.
        EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("PEDIDO 900"));
        EXPECT_EQ(t.NossoNumero, QStringLiteral("12345670042"));
        EXPECT_EQ(t.Carteira, QStringLiteral("17"));
        EXPECT_EQ(t.DataOcorrencia, dia(20, 3, 2025));
        // Both dates come from position 111, the only date in the detail, and here the credit date
        // is set for all three occurrences, not just for the liquidation.
        EXPECT_EQ(t.DataCredito, dia(20, 3, 2025));
        EXPECT_EQ(t.NumeroDocumento.trimmed(), QStringLiteral("DUP 12/3"));
        EXPECT_EQ(t.ValorDocumento, 150 * kUmReal);
        EXPECT_EQ(t.ValorDespesaCobranca, 350 * kUmReal / 100);
        EXPECT_EQ(t.ValorIOF, 11 * kUmReal / 100);
        EXPECT_EQ(t.ValorAbatimento, 22 * kUmReal / 100);
        EXPECT_EQ(t.ValorDesconto, 33 * kUmReal / 100);
        EXPECT_EQ(t.ValorMoraJuros, 44 * kUmReal / 100);
        EXPECT_EQ(t.ValorOutrosCreditos, 55 * kUmReal / 100);
        EXPECT_EQ(t.Sacado.Nome.trimmed(), QStringLiteral("LOJA CENTRAL"));
    }
    EXPECT_EQ(cobranca.Titulos.Items(0).TipoOcorrencia, toRetornoLiquidado);
    // The reason "00" describes nothing.
    EXPECT_EQ(cobranca.Titulos.Items(0).DescricaoMotivoRejeicaoComando, QString());
    EXPECT_EQ(cobranca.Titulos.Items(1).TipoOcorrencia, toRetornoComandoRecusado);
    EXPECT_EQ(cobranca.Titulos.Items(1).DescricaoMotivoRejeicaoComando,
              QStringLiteral("21-Carteira inválida"));
    EXPECT_EQ(cobranca.Titulos.Items(2).DescricaoOcorrenciaOriginal,
              QStringLiteral("09-Baixa de Título"));
}

// Each table holds every code the bank publishes, each text under its own code.
TEST(Retorno001Campos, EachReasonTableDescribesAllItsCodes) {
    // `codigos` is how many codes from 01 to 99 have a text, and the other two are the first and
    // last texts in code order. Adding a code to a table means changing its count here.
    const struct {
        const char* tabela;
        TLayoutArquivo layout;
        const char* ocorrencia;
        int codigos;
        const char* primeiro;
        const char* ultimo;
    } casos[] = {
        {"CNAB 240 rejections", laCNAB240, "26", 88, "01-Código do banco inválido",
         "99-Contrato inexistente"},
        {"CNAB 240 tariffs", laCNAB240, "28", 20, "01-Tarifa de extrato de posição",
         "20-Tarifa de emissão de bloquto pré-emitido pelo banco"},
        {"CNAB 240 liquidations and write-offs", laCNAB240, "17", 15, "01-Por saldo",
         "15-Título excluído"},
        {"CNAB 400 reasons", laCNAB400, "03", 72, "01-Identificação inválida", "99-Outros motivos"},
        {"CNAB 240 occurrence without a table", laCNAB240, "14", 0, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        int descritos = 0;
        QString primeiro, ultimo;
        for (int n = 1; n <= 99; ++n) {
            // Codes are two digits wide with a leading zero, so 7 is asked for as "07".
            const QString codigo = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            const QString texto =
                descricao_motivo_rejeicao_001(QLatin1String(c.ocorrencia), codigo, c.layout);
            if (texto.isEmpty())
                continue;
            // Catches a text stored under a code other than the one it names.
            EXPECT_TRUE(texto.startsWith(codigo + QLatin1Char('-'))) << texto.toStdString();
            ++descritos;
            if (primeiro.isEmpty())
                primeiro = texto;
            // Overwritten on each described code, so it ends as the text of the highest one.
            ultimo = texto;
        }
        // For occurrence 14, which has no table, the count stays 0 and both texts stay empty,
        // matching the last row.
        EXPECT_EQ(descritos, c.codigos);
        EXPECT_EQ(primeiro, QString::fromUtf8(c.primeiro));
        EXPECT_EQ(ultimo, QString::fromUtf8(c.ultimo));
    }
    // The occurrence texts: 22 of CNAB 240 and 25 of CNAB 400.
    for (const auto& [layout, textos] : {std::pair{laCNAB240, 22}, std::pair{laCNAB400, 25}}) {
        // Counts the codes from 01 to 99 that give a text; a code unknown to the layout gives an
        // empty one.
        int n = 0;
        for (int c = 1; c <= 99; ++c)
            n += descricao_ocorrencia_001(QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')),
                                          layout)
                         .isEmpty()
                     ? 0
                     : 1;
        EXPECT_EQ(n, textos) << "layout " << layout;
    }
}

}  // namespace
}  // namespace zx
