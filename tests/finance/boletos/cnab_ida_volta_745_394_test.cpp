// Banks 745 and 394 in CNAB 400 with the bank's side: ten titles written by the library, read by
// the independent reader against the bank's tables and taken by the bank simulator, whose return
// of a scripted day (two titles paid, the first late with interest, one refused, the rest
// confirmed) is read back through TgbCobranca::LerRetorno.

#include "finance/boletos/gbCobranca.h"
#include "support/cnab/ida_volta_teste.h"
#include "support/cnab/programas_cnab.h"
#include "support/cnab/registros_lidos.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace zx {
namespace {

// Runs the same banking day for two banks in turn, with a table holding what differs between them:
// code, width of the own number and the texts expected back. For each bank the titles are built
// from their index, written, compared with the file's raw fields, taken by the simulator and read
// back from its return. Each pass has its own temporary folder, so neither files nor simulator
// state carry over from one bank to the next. The return is requested only after the remittance is
// accepted, as both steps use the same state folder.
TDataHora v745_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// A further bank needs only a row in the table, as long as it shares the rest of the expectations
// in the test: the 01 and 07 kind codes, the amounts and the dates.
struct V745Banco {
    const char* codigo;
    int largura_nosso_numero;   // the own number fills its field, so the bank sends it back as is
    const char* liquidacao;     // the bank's text for a payment
    const char* motivo_recusa;  // how the reader gives the scenario's refusal (CEP)
};

// The texts hold accented UTF-8, so they are compared through QString::fromUtf8; QLatin1String is
// enough for the codes, which are plain digits. The blank that ends the first refusal text does no
// harm, because both sides are trimmed.
const V745Banco v745_bancos[] = {
    {"745", 12, "06-LIQUIDAÇÃO/PAGAMENTO", "46-Cep inválido (pos 330) "},
    {"394", 14, "06-Liquidação normal", "48-CEP DO SACADO INVALIDO"},
};

// A leading 1 followed by 20 + i, padded with zeros to the rest of the width. For index 0 that is
// 100000000020 with 12 digits and 10000000000020 with 14. The 1 keeps the number from starting
// with zeros.
QString v745_nosso_numero(const V745Banco& b, int i) {
    return QStringLiteral("1%1").arg(20 + i, b.largura_nosso_numero - 1, 10, QLatin1Char('0'));
}

// Goes from 100.25 for index 0 to 190.25 for index 9, in steps of 10 reais.
TMoeda v745_valor(int i) {
    return (100 + 10 * i) * kUmReal + 2500;
}

// The bank reaches the title in two places, its code and the width of its own number; everything
// else depends on the index alone.
void v745_preenche(TgbTitulo& t, const V745Banco& b, int i) {
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("4567890");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("1");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QLatin1String(b.codigo));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Sacado.TipoInscricao = i % 2 ? tiPessoaJuridica : tiPessoaFisica;
    t.Sacado.NumeroCPFCGC =
        i % 2 ? QStringLiteral("11222333000181") : QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição %1").arg(i + 1);
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.NossoNumero = v745_nosso_numero(b, i);
    t.SeuNumero = QStringLiteral("PARC %1").arg(i + 1);
    t.NumeroDocumento = QStringLiteral("NF %1").arg(1001 + i);
    t.Carteira = QStringLiteral("1");
    // The last title is the odd one out, so the kind code in the file has to change from 01 to 07
    // at index 9.
    t.EspecieDocumento = i == 9 ? edRecibo : edDuplicataMercantil;
    t.DataProcessamento = v745_dia(1, 3, 2025);
    t.DataDocumento = v745_dia(1, 3, 2025);
    t.DataVencimento = v745_dia(10 + i, 3, 2025);
    t.ValorDocumento = v745_valor(i);
}

TEST(BoletosIdaVolta745e394, RemessaDeDezTitulosAceitaERetornoLido) {
    // A failed ASSERT leaves the whole test, so the second bank is not run if the first one stops
    // early; a failed EXPECT lets both go on.
    for (const V745Banco& b : v745_bancos) {
        SCOPED_TRACE(b.codigo);
        const QString banco = QLatin1String(b.codigo);
        // Declared inside the loop so that each bank starts with an empty folder, removed at the
        // end of its pass.
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        TgbCobranca cob;
        cob.NomeArquivo = pasta.filePath(QStringLiteral("remessa.rem"));
        cob.NumeroArquivo = 7;
        cob.DataArquivo = v745_dia(1, 3, 2025);
        cob.LayoutArquivo = laCNAB400;
        for (int i = 0; i < 10; ++i) {
            TgbTitulo t;
            v745_preenche(t, b, i);
            cob.Titulos.AdicionaCopia(t);
        }
        ASSERT_NO_FATAL_FAILURE(test::gera_remessa_teste(cob));
        QJsonObject json;
        ASSERT_NO_FATAL_FAILURE(test::le_arquivo_cnab(
            banco, QStringLiteral("400"), QStringLiteral("remessa"), cob.NomeArquivo, json));
        const auto detalhes = test::registros_lidos(json, "detalhe");
        // Guards the indexing below, which reads ten records in the order the titles were added.
        ASSERT_EQ(detalhes.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(test::campo_lido(detalhes[i], "nosso_numero"), v745_nosso_numero(b, i));
            // The cents are worked out here by hand instead of through v745_valor, so the check
            // also covers the scale of the amount: index 0 gives 10025, written as 0000000010025.
            EXPECT_EQ(
                test::campo_lido(detalhes[i], "valor_titulo"),
                QString::number((100 + 10 * i) * 100 + 25).rightJustified(13, QLatin1Char('0')));
            EXPECT_EQ(test::campo_lido(detalhes[i], "vencimento"),
                      QString::number(10 + i) + QStringLiteral("0325"));
            EXPECT_EQ(test::campo_lido(detalhes[i], "especie"),
                      i == 9 ? QStringLiteral("07") : QStringLiteral("01"));
        }

        const QString estado = pasta.filePath(QStringLiteral("banco"));
        qsizetype aceitos = 0;
        // Registers the titles under estado; the response further down is asked for with the same
        // path.
        ASSERT_NO_FATAL_FAILURE(test::simulador_aceita(banco, estado, cob.NomeArquivo, aceitos));
        EXPECT_EQ(aceitos, 10);

        // The bank's day: the first two paid (the first late, with interest), the third refused
        // for its CEP (the simulator's common reason 48, which each bank writes in its own way).
        const QJsonObject cenario =
            test::dia_do_banco(v745_nosso_numero(b, 0), v745_nosso_numero(b, 1),
                               v745_nosso_numero(b, 2), QStringLiteral("48"), false);
        const QString retorno = pasta.filePath(QStringLiteral("retorno.ret"));
        ASSERT_NO_FATAL_FAILURE(
            test::simulador_responde(banco, QStringLiteral("400"), estado, cenario, retorno));
        TgbCobranca lida;
        ASSERT_NO_FATAL_FAILURE(test::le_retorno_teste(lida, banco, retorno));
        EXPECT_EQ(lida.LayoutArquivo, laCNAB400);
        EXPECT_EQ(lida.DataArquivo, v745_dia(13, 3, 2025));
        // The file number is checked for 394 only, where the return is expected to carry its own 8
        // and not the remittance's 7.
        if (banco == QLatin1String("394")) {
            EXPECT_EQ(lida.NumeroArquivo, 8);
        }
        // nine entries confirmed, one refused, two paid
        ASSERT_EQ(lida.Titulos.Count(), 12);
        std::map<TTipoOcorrencia, int> por_tipo;
        for (int k = 0; k < lida.Titulos.Count(); ++k) {
            const TgbTitulo& t = lida.Titulos.Items(k);
            SCOPED_TRACE(t.NossoNumero.toStdString());
            ++por_tipo[t.TipoOcorrencia];
            EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), banco);
            EXPECT_EQ(t.Cedente.Nome, QStringLiteral("ZENTORIX COMERCIO LTDA"));
            EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
            // Recovers the index from the own number. It stays at -1 when none of the ten match,
            // and the fatal check then stops before a value or date is derived from it.
            int i = -1;
            for (int j = 0; j < 10; ++j)
                if (t.NossoNumero == v745_nosso_numero(b, j))
                    i = j;
            ASSERT_GE(i, 0);
            EXPECT_EQ(t.ValorDocumento, v745_valor(i));
            EXPECT_EQ(t.NumeroDocumento.trimmed(), QStringLiteral("NF %1").arg(1001 + i));
            // the file carries one date, the day of the occurrence, which is the credit's too
            EXPECT_EQ(t.DataOcorrencia, t.TipoOcorrencia == toRetornoLiquidado
                                            ? v745_dia(12 - i, 3, 2025)
                                            : v745_dia(13, 3, 2025));
            // Compared with the date just checked, so it holds for payments, refusals and
            // confirmations alike.
            EXPECT_EQ(t.DataCredito, t.DataOcorrencia);
            switch (t.TipoOcorrencia) {
                case toRetornoLiquidado:
                    EXPECT_LT(i, 2);
                    EXPECT_EQ(t.OcorrenciaOriginal, QStringLiteral("06"));
                    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(b.liquidacao));
                    // Title 0, due on 10 March and paid on the 12th, owes 1.50; title 1 was due
                    // and paid on 11 March and owes nothing.
                    EXPECT_EQ(t.ValorMoraJuros, i == 0 ? 15000 : 0);
                    EXPECT_EQ(t.ValorDespesaCobranca, 2 * kUmReal + 3500);
                    break;
                case toRetornoRegistroRecusado:
                    EXPECT_EQ(i, 2);
                    // The same reason 48 comes back as 46 with one text for 745 and as 48 with
                    // another for 394, so the expected words come from the table.
                    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.trimmed(),
                              QString::fromUtf8(b.motivo_recusa).trimmed());
                    break;
                case toRetornoRegistroConfirmado:
                    EXPECT_NE(i, 2);
                    EXPECT_EQ(t.OcorrenciaOriginal, QStringLiteral("02"));
                    EXPECT_EQ(t.MotivoRejeicaoComando.trimmed(), QString());
                    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.trimmed(), QString());
                    break;
                default:
                    ADD_FAILURE() << "ocorrência " << t.OcorrenciaOriginal.toStdString();
            }
        }
        // A kind that never came up reads as zero from the map, so a missing group shows as a
        // wrong count. The total of twelve counts titles 0 and 1 twice, as confirmed and as paid.
        EXPECT_EQ(por_tipo[toRetornoRegistroConfirmado], 9);
        EXPECT_EQ(por_tipo[toRetornoRegistroRecusado], 1);
        EXPECT_EQ(por_tipo[toRetornoLiquidado], 2);
    }
}

}  // namespace
}  // namespace zx
