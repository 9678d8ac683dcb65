// CNAB 400 returns of banks 341, 237, 422, 291, 320 and 353 read through their classes with one
// detail per occurrence code 01 to 99 (and per document kind): the kind and texts of every code as
// the bank's tables give them.

#include "finance/boletos/banks/gbCob237.h"
#include "finance/boletos/banks/gbCob341.h"
#include "finance/boletos/banks/gbCob422.h"
#include "finance/boletos/gbCobranca.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

namespace zx {
namespace {

// Builds one 400-character record from pairs of a one-based column and a text. Each text
// overwrites as many characters as it has, so the record keeps its length as long as the text ends
// by column 400. {24, "123457"} fills columns 24 to 29, indexes 23 to 28. Pairs apply in order, so
// a later one wins where two overlap.
QString r341_linha(std::initializer_list<std::pair<int, const char*>> campos) {
    QString l(400, QLatin1Char(' '));
    for (const auto& [de, valor] : campos) {
        // Decoded from UTF-8 before it is measured, so that an accented letter takes one column
        // and not two.
        const QString v = QString::fromUtf8(valor);
        l.replace(de - 1, v.size(), v);
    }
    return l;
}

// Both codes must be exactly two characters. rightJustified pads 7 to "07" but does not cut, so an
// occurrence of 100 would put three characters in place of two and shift every column after it.
QString r341_detalhe(int ocorrencia, const char* especie) {
    const QByteArray codigo = QByteArray::number(ocorrencia).rightJustified(2, '0');
    // The base detail that the other banks' tests overwrite at their own columns. The dates at 111
    // and 296 differ on purpose, 10 and 11 March 2025, so a test can tell which of the two a
    // reader took.
    QString l = r341_linha(
        {{1, "102123456780001950057"},
         {24, "123457"},
         {63, "00000001"},
         {83, "109"},
         {111, "100325"},
         {153, "0000000010000"},
         {176, "0000000000000"},
         {215, "000000000000000000000000000000000000000000000000000000000000000000000000000000"},
         {296, "110325"}});
    // Occurrence in columns 109-110, just before the date at 111; the kind goes to 174-175.
    l.replace(108, 2, QString::fromLatin1(codigo));
    l.replace(173, 2, QString::fromLatin1(especie));
    return l;
}

// Puts a header before the details and a trailer after them. banco may carry the bank's name after
// its code, as in "237BRADESCO"; the date at 95 is written later and would cover a name running
// past column 94. The number at 109 is what a test must override when its bank keeps the file
// number there.
QStringList r341_arquivo(const QStringList& detalhes, const char* banco = "341") {
    QStringList l{r341_linha({{1, "02RETORNO01COBRANCA"},
                              {47, "EMPRESA"},
                              {77, banco},
                              {95, "120325"},
                              {109, "00042"}})};
    l << detalhes << r341_linha({{1, "9"}});
    return l;
}

// The bank's table of occurrence kinds, by code ranges.
TTipoOcorrencia r341_tipo_esperado(int c) {
    // Consulted only in the default branch, so a code with its own case never reaches this set. 26
    // becomes a fee debit, while 1, which is in neither place, becomes toRetornoOutrasOcorrencias.
    static const std::set<int> tarifas = {26, 27, 28, 29, 30, 33, 36, 37, 38, 39, 40,
                                          41, 42, 43, 44, 48, 51, 52, 53, 54, 55, 56};
    switch (c) {
        case 2:
            return toRetornoRegistroConfirmado;
        case 3:
            return toRetornoRegistroRecusado;
        case 6:
        case 8:
            return toRetornoLiquidado;
        case 9:
            return toRetornoBaixado;
        case 11:
            return toRetornoTituloEmSer;
        case 12:
            return toRetornoAbatimentoConcedido;
        case 13:
            return toRetornoAbatimentoCancelado;
        case 14:
            return toRetornoVencimentoAlterado;
        case 16:
        case 17:
            return toRetornoComandoRecusado;
        case 19:
            return toRetornoRecebimentoInstrucaoProtestar;
        case 20:
            return toRetornoRecebimentoInstrucaoSustarProtesto;
        case 23:
            return toRetornoEncaminhadoACartorio;
        case 32:
            return toRetornoProtestado;
        case 34:
        case 45:
            return toRetornoDespesasProtesto;
        case 35:
        case 46:
            return toRetornoDespesasSustacaoProtesto;
        default:
            return tarifas.count(c) ? toRetornoDebitoTarifas : toRetornoOutrasOcorrencias;
    }
}

// One detail per code in rising order, so that code c is always the title at index c - 1.
TEST(Retorno341Tabelas, EveryOccurrenceCodeGetsTheBanksKindAndText) {
    QStringList detalhes;
    for (int c = 1; c <= 99; ++c)
        detalhes << r341_detalhe(c, "01");
    TgbCobranca cob;
    ASSERT_TRUE(cob.LerRetorno(QStringLiteral("341"), r341_arquivo(detalhes)));
    // Fatal on purpose: the loop below indexes up to 98 and must not run on a shorter list.
    ASSERT_EQ(cob.Titulos.Count(), 99);
    // Codes that carry a text: 02-06, 08-21, 23-30, 32-48, 51-57.
    std::set<int> com_texto;
    for (int c : {2, 3, 4, 5, 6})
        com_texto.insert(c);
    for (int c = 8; c <= 21; ++c)
        com_texto.insert(c);
    for (int c = 23; c <= 30; ++c)
        com_texto.insert(c);
    for (int c = 32; c <= 48; ++c)
        com_texto.insert(c);
    for (int c = 51; c <= 57; ++c)
        com_texto.insert(c);
    // Guards the ranges above against a slip: 5 + 14 + 8 + 17 + 7 = 51. The gaps are 1, 7, 22, 31,
    // 49, 50 and 58 to 99, which must come back with an empty text.
    ASSERT_EQ(com_texto.size(), 51u);
    for (int c = 1; c <= 99; ++c) {
        SCOPED_TRACE(c);
        const TgbTitulo& t = cob.Titulos.Items(c - 1);
        const QString codigo = QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(t.OcorrenciaOriginal, codigo);
        EXPECT_EQ(t.TipoOcorrencia, r341_tipo_esperado(c));
        // Within the loop only the "NN-" prefix of a text is checked; the full wording is pinned
        // for codes 10 and 57 below.
        if (com_texto.count(c))
            EXPECT_TRUE(t.DescricaoOcorrenciaOriginal.startsWith(codigo + QLatin1Char('-')))
                << t.DescricaoOcorrenciaOriginal.toStdString();
        else
            EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString());
    }
    // Index 9 is code 10, because the list counts from zero.
    EXPECT_EQ(cob.Titulos.Items(9).DescricaoOcorrenciaOriginal,
              QStringLiteral("10-BAIXA POR TER SIDO LIQUIDADO"));
    EXPECT_EQ(cob.Titulos.Items(56).DescricaoOcorrenciaOriginal,
              QStringLiteral("57-INSTRUÇÃO CANCELADA(NOTA 20 - TABELA 8)"));
}

TEST(Retorno341Tabelas, DocumentKindsAndRejectionTexts) {
    // Codes and expected kinds in file order. "10", "99" and a blank field all give edOutros, so a
    // kind missing from the record is not an error.
    const struct {
        const char* codigo;
        TEspecieDocumento especie;
    } especies[] = {
        {"01", edDuplicataMercantil},
        {"02", edNotaPromissoria},
        {"03", edNotaSeguro},
        {"04", edMensalidadeEscolar},
        {"05", edRecibo},
        {"06", edContrato},
        {"07", edCosseguros},
        {"08", edDuplicataServico},
        {"09", edLetraCambio},
        {"13", edNotaDebito},
        {"10", edOutros},
        {"99", edOutros},
        {"  ", edOutros},
    };
    QStringList detalhes;
    // The occurrence stays at 2 throughout, so the kind code is the one thing that varies between
    // the details.
    for (const auto& e : especies)
        detalhes << r341_detalhe(2, e.codigo);
    TgbCobranca cob;
    ASSERT_TRUE(cob.LerRetorno(QStringLiteral("341"), r341_arquivo(detalhes)));
    ASSERT_EQ(cob.Titulos.Count(), static_cast<int>(std::size(especies)));
    // Title i belongs to row i of the table, which holds only because the details were appended in
    // the table's order.
    for (int i = 0; i < cob.Titulos.Count(); ++i)
        EXPECT_EQ(cob.Titulos.Items(i).EspecieDocumento, especies[i].especie) << especies[i].codigo;

    // The rejection table: 39 codes, each described alone in the field's first pair.
    TgbBanco341 banco;
    // Counts the codes with a description instead of listing them: adding or dropping one in the
    // bank's table changes this total.
    int descritos = 0;
    for (int c = 0; c <= 99; ++c) {
        const QString par = QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
        // The two digits and six blanks make the eight characters of four pairs, with the last
        // three pairs empty.
        descritos +=
            banco.VerificaMotivoRejeicaoComando(par + QStringLiteral("      ")).isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(descritos, 39);
    EXPECT_EQ(banco.VerificaMotivoRejeicaoComando(QStringLiteral("99      ")),
              QStringLiteral("FLASH INVÁLIDO - CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM "
                             "REGISTRO DE MENSAGEM CORRESPONDENTE"));
    // Only four pairs are read: a code past the eighth character changes nothing.
    EXPECT_EQ(banco.VerificaMotivoRejeicaoComando(QStringLiteral("04      19")),
              QStringLiteral("ESTADO - SIGLA DO ESTADO INVÁLIDA"));
}

// Bank 237's detail: the own number at 71-81, the reason text at 319-320 only for refusals.
QString r237_detalhe(int ocorrencia, const char* motivo) {
    // Starts from bank 341's detail and overwrites three places. The own number starts at column
    // 71, right after the "00000001" that ends at 70, so that earlier field survives.
    QString l = r341_detalhe(ocorrencia, "01");
    l.replace(70, 11, QStringLiteral("00000000002"));
    l.replace(318, 2, QString::fromLatin1(motivo));
    // Columns 189 to 201, which the base detail leaves blank between its zeros at 176 and those at
    // 215.
    l.replace(188, 13, QString(13, QLatin1Char('0')));  // other expenses
    return l;
}

// The same numbers mean other things here than in r341_tipo_esperado: 17 is a settlement without
// registration rather than a refused command, 10 is a write-off, and 16 has no kind of its own.
TTipoOcorrencia r237_tipo_esperado(int c) {
    switch (c) {
        case 2:
            return toRetornoRegistroConfirmado;
        // With 27, 30 and 32 below, these are the six codes for which the test expects a reason
        // text.
        case 3:
        case 24:
        case 99:
            return toRetornoRegistroRecusado;
        case 6:
            return toRetornoLiquidado;
        case 9:
        case 10:
            return toRetornoBaixado;
        case 11:
            return toRetornoTituloEmSer;
        case 12:
            return toRetornoAbatimentoConcedido;
        case 13:
            return toRetornoAbatimentoCancelado;
        case 14:
            return toRetornoVencimentoAlterado;
        case 15:
            return toRetornoLiquidadoEmCartorio;
        case 17:
            return toRetornoLiquidadoSemRegistro;
        case 18:
            return toRetornoAcertoDepositaria;
        case 19:
            return toRetornoRecebimentoInstrucaoProtestar;
        case 20:
            return toRetornoRecebimentoInstrucaoSustarProtesto;
        case 21:
            return toRetornoDadosAlterados;
        case 23:
            return toRetornoEncaminhadoACartorio;
        case 27:
        case 30:
        case 32:
            return toRetornoComandoRecusado;
        case 28:
            return toRetornoDebitoTarifas;
        case 33:
            return toRetornoRecebimentoInstrucaoAlterarDados;
        case 34:
            return toRetornoRetiradoDeCartorio;
        default:
            return toRetornoOutrasOcorrencias;
    }
}

// Every detail carries reason "48", whether its code is a refusal or not. That way the test also
// shows that the reason is dropped for the other codes, instead of merely being absent from the
// file.
TEST(Retorno237Tabelas, EveryOccurrenceCodeGetsTheBanksKindTextAndReason) {
    QStringList detalhes;
    for (int c = 1; c <= 99; ++c)
        detalhes << r237_detalhe(c, "48");
    TgbCobranca cob;
    ASSERT_TRUE(cob.LerRetorno(QStringLiteral("237"), r341_arquivo(detalhes, "237BRADESCO")));
    ASSERT_EQ(cob.Titulos.Count(), 99);
    // Not the same set as the codes with a kind: 35, 68 and 69 have a text but fall to
    // toRetornoOutrasOcorrencias, while 99 is a refusal without any text.
    const std::set<int> com_texto = {2,  3,  6,  9,  10, 11, 12, 13, 14, 15, 17, 18, 19,
                                     20, 21, 23, 24, 27, 28, 30, 32, 33, 34, 35, 68, 69};
    for (int c = 1; c <= 99; ++c) {
        SCOPED_TRACE(c);
        const TgbTitulo& t = cob.Titulos.Items(c - 1);
        EXPECT_EQ(t.NossoNumero, QStringLiteral("00000000002"));
        EXPECT_EQ(t.TipoOcorrencia, r237_tipo_esperado(c));
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal.isEmpty(), com_texto.count(c) == 0)
            << t.DescricaoOcorrenciaOriginal.toStdString();
        // Taken from the kind that was read, which the line above has already compared with the
        // table.
        const bool recusa = t.TipoOcorrencia == toRetornoRegistroRecusado ||
                            t.TipoOcorrencia == toRetornoComandoRecusado;
        EXPECT_EQ(t.MotivoRejeicaoComando,
                  recusa ? QStringLiteral("48 - CEP irregular") : QString());
        // Empty even for refusals: for this bank the code and its text go together into
        // MotivoRejeicaoComando.
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString());
    }
    EXPECT_EQ(cob.Titulos.Items(22).DescricaoOcorrenciaOriginal,
              QStringLiteral("22-Entrada do Título em Cartório"));
    EXPECT_EQ(cob.Titulos.Items(23).DescricaoOcorrenciaOriginal,
              QStringLiteral("23-Entrada rejeitada por CEP Irregular"));

    // The reason table: 23 codes with their own text, any other "<code> - Outros motivos".
    TgbBanco237 banco;
    const std::set<int> motivos = {0,  17, 21, 24, 38, 39, 43, 45, 46, 47, 48, 50,
                                   53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 86};
    for (int c = 0; c <= 99; ++c) {
        const QString codigo = QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
        const QString texto = banco.VerificaMotivoRejeicaoComando(codigo);
        EXPECT_TRUE(texto.startsWith(codigo + QStringLiteral(" - "))) << texto.toStdString();
        // Works both ways: a listed code must not fall back to the general text, and an unlisted
        // one must.
        EXPECT_EQ(texto == codigo + QStringLiteral(" - Outros motivos"), motivos.count(c) == 0)
            << c;
    }
}

// Bank 422: every detail keeps its reason text whatever the occurrence; only the bank's payment
// codes settle a title, and both dates are the occurrence's.
TEST(Retorno422Tabelas, EveryOccurrenceCodeAndEveryReason) {
    QStringList detalhes;
    for (int c = 1; c <= 99; ++c) {
        QString l = r341_detalhe(c, "01");
        // The reason is three digits at columns 105-107, apart from the occurrence at 109-110.
        // Both take the same number, so code 6 carries reason "006".
        l.replace(104, 3, QStringLiteral("%1").arg(c, 3, 10, QLatin1Char('0')));
        detalhes << l;
    }
    QStringList linhas = r341_arquivo(detalhes, "422BANCO SAFRA");
    // The file number for this bank sits at columns 392-394. The helper's "00042" at 109 stays in
    // the header, so reading 17 proves the place.
    linhas[0].replace(391, 3, QStringLiteral("017"));
    TgbCobranca cob;
    ASSERT_TRUE(cob.LerRetorno(QStringLiteral("422"), linhas));
    EXPECT_EQ(cob.NumeroArquivo, 17);
    ASSERT_EQ(cob.Titulos.Count(), 99);
    const std::set<int> com_texto = {2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14,
                                     15, 16, 19, 20, 21, 23, 40, 41, 42, 43, 51};
    // The four codes that may settle a title, each with its own settlement kind.
    const std::map<int, TTipoOcorrencia> pagamentos = {{6, toRetornoLiquidado},
                                                       {7, toRetornoLiquidadoParcialmente},
                                                       {15, toRetornoLiquidadoEmCartorio},
                                                       {41, toRetornoLiquidadoSemRegistro}};
    for (int c = 1; c <= 99; ++c) {
        SCOPED_TRACE(c);
        const TgbTitulo& t = cob.Titulos.Items(c - 1);
        const QString tres = QStringLiteral("%1").arg(c, 3, 10, QLatin1Char('0'));
        EXPECT_TRUE(t.MotivoRejeicaoComando.startsWith(tres + QLatin1Char('-')))
            << t.MotivoRejeicaoComando.toStdString();
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal.isEmpty(), com_texto.count(c) == 0);
        const auto pago = pagamentos.find(c);
        const bool liquidacao = t.TipoOcorrencia == toRetornoLiquidado ||
                                t.TipoOcorrencia == toRetornoLiquidadoParcialmente ||
                                t.TipoOcorrencia == toRetornoLiquidadoEmCartorio ||
                                t.TipoOcorrencia == toRetornoLiquidadoSemRegistro;
        // For the other codes the loop only rules out a settlement; of their exact kinds, those of
        // 2 and 3 alone are checked, after the loop.
        if (pago != pagamentos.end())
            EXPECT_EQ(t.TipoOcorrencia, pago->second);
        else
            EXPECT_FALSE(liquidacao) << "a code that is no payment settles the title";
        // The detail also holds 11 March at column 296, so equal dates show that this second date
        // is not taken as the credit date.
        EXPECT_EQ(t.DataCredito, t.DataOcorrencia);
        EXPECT_EQ(t.DataOcorrencia, data_hora(QDate(2025, 3, 10)));
    }
    EXPECT_EQ(cob.Titulos.Items(1).TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(cob.Titulos.Items(2).TipoOcorrencia, toRetornoRegistroRecusado);
    TgbBanco422 banco;
    // The edges of the reason table: 000, 100 and blanks give no text, while 099 still does.
    EXPECT_EQ(banco.VerificaMotivoRejeicaoComando(QStringLiteral("000")), QString());
    EXPECT_EQ(banco.VerificaMotivoRejeicaoComando(QStringLiteral("100")), QString());
    EXPECT_EQ(banco.VerificaMotivoRejeicaoComando(QStringLiteral("   ")), QString());
    EXPECT_EQ(banco.VerificaMotivoRejeicaoComando(QStringLiteral("099")),
              QStringLiteral("099-INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"));
}

// Banks 291, 320 and 353 share one reader with their own positions; through it, a code settles a
// title exactly when the bank's text for it is a liquidation.
TEST(Retorno291320353Tabelas, EveryCodeThroughTheSharedReader) {
    const struct {
        const char* banco;
        const char* cabecalho;  // 77-94
        // One-based columns, numero_ate included: 389 to 394 is a six-digit file number, 392 to
        // 394 a three-digit one.
        int numero_de, numero_ate, nosso_numero, despesa;
        // How many of the codes 1 to 99 have a text at this bank.
        int textos;
        const char* motivo;  // the reason written at the bank's place, and its text
        // For 291 the ten characters at 299 to 308 also overwrite the end of the date at 296 to
        // 301, so the order of writing matters. The row for 353 has no reason, and its 0 is never
        // used.
        int motivo_de;
        const char* texto_motivo;
    } bancos[] = {
        {"291", "291BCN", 389, 394, 139, 202, 24, "0512      ", 299,
         "12-Valor do desconto inválido"},
        {"320", "320BICBANCO", 109, 115, 63, 176, 18, "16", 135, "16-Título vencido"},
        {"353", "353SANTANDER", 392, 394, 63, 176, 15, nullptr, 0, ""},
    };
    for (const auto& b : bancos) {
        SCOPED_TRACE(b.banco);
        QStringList detalhes;
        for (int c = 1; c <= 99; ++c) {
            QString l = r341_detalhe(c, "01");
            l.replace(b.nosso_numero - 1, 8, QStringLiteral("87654321"));
            l.replace(b.despesa - 1, 13, QStringLiteral("0000000000235"));
            // Both strlen and the column need a real reason, so the null of bank 353 must be
            // skipped.
            if (b.motivo)
                l.replace(b.motivo_de - 1, qsizetype(strlen(b.motivo)), QLatin1String(b.motivo));
            detalhes << l;
        }
        QStringList linhas = r341_arquivo(detalhes, b.cabecalho);
        const int largura = b.numero_ate - b.numero_de + 1;
        // Pads 7 to the field's full width, "000007" for 291. For 320 the seven digits from column
        // 109 also cover the helper's "00042".
        linhas[0].replace(b.numero_de - 1, largura,
                          QStringLiteral("7").rightJustified(largura, u'0'));
        TgbCobranca cob;
        ASSERT_TRUE(cob.LerRetorno(QLatin1String(b.banco), linhas));
        EXPECT_EQ(cob.NumeroArquivo, 7);
        ASSERT_EQ(cob.Titulos.Count(), 99);
        int textos = 0;
        for (int c = 1; c <= 99; ++c) {
            SCOPED_TRACE(c);
            const TgbTitulo& t = cob.Titulos.Items(c - 1);
            EXPECT_EQ(t.NossoNumero, QStringLiteral("87654321"));
            // 235 cents, or 2.35. Multiplying first matters: 235 / 100 on its own would be cut to
            // 2.
            EXPECT_EQ(t.ValorDespesaCobranca, 235 * kUmReal / 100);
            EXPECT_EQ(t.DataCredito, t.DataOcorrencia);
            const QString texto = t.DescricaoOcorrenciaOriginal;
            textos += texto.isEmpty() ? 0 : 1;
            // Skips the two digits and the dash before comparing. An empty text yields false, so a
            // code without a text must not settle the title.
            const bool liquidacao =
                texto.mid(3).startsWith(QStringLiteral("LIQUIDA"), Qt::CaseInsensitive);
            // Relies on the order of the enumeration: a kind that is no payment, placed between
            // these two, would count as paid here.
            const bool paga = t.TipoOcorrencia >= toRetornoLiquidado &&
                              t.TipoOcorrencia <= toRetornoLiquidadoPorConta;
            EXPECT_EQ(paga, liquidacao) << texto.toStdString();
            EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(b.texto_motivo));
            // The raw reason is checked only for the bank without one; for 291 and 320 the test
            // pins the description alone.
            if (!b.motivo)
                EXPECT_EQ(t.MotivoRejeicaoComando, QString());
        }
        EXPECT_EQ(textos, b.textos);
    }
}

}  // namespace
}  // namespace zx
