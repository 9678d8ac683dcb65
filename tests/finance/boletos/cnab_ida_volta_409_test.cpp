// Bank 409 with the bank's side: ten titles written by the library, read by the independent
// reader against the bank's tables and taken by the bank simulator, whose return of a scripted
// day (two titles paid, one refused, the rest confirmed) is read back through
// TgbCobranca::LerRetorno; then a write-off and a protest order of the next day.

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

// Takes bank 409 through two banking days inside one temporary folder. A title's index, 0 to 9,
// fixes its own number, payer, due date and value, so the checks can work out from the index alone
// what a returned title should hold. On each day v409_envia has to run before v409_retorno,
// because the simulator answers from the state folder in which it took the remittance. The second
// day keeps that folder, so its orders refer to titles entered on the first.
TDataHora v409_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// Pads to ten digits: index 0 gives 0000000020 and index 9 gives 0000000029. The return is matched
// to its title by comparing this whole string, so a change of width here breaks the lookup as well
// as the remittance.
QString v409_nosso_numero(int i) {
    return QString::number(20 + i).rightJustified(10, QLatin1Char('0'));
}

// Leaves TipoOcorrencia alone: the first day's titles go out with its default, and the second
// day's orders set it after this call. Calling again with the same index rebuilds the same title,
// which is how an order names one already entered.
void v409_preenche(TgbTitulo& t, int i) {
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("4567890");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("409"));
    // The agency and its digit are given apart, as 123 and 4, while the return is expected to
    // bring them joined in CodigoAgencia as 1234.
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("123");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("4");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    // Odd indexes are companies with a 14-digit number and even ones are persons with an 11-digit
    // number. The type and the number must switch on the same test.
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
    t.NossoNumero = v409_nosso_numero(i);
    t.SeuNumero = QStringLiteral("PARC %1").arg(i + 1);
    t.NumeroDocumento = QStringLiteral("NF %1").arg(1001 + i);
    t.Carteira = QStringLiteral("1");
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = v409_dia(1, 3, 2025);
    t.DataVencimento = v409_dia(10 + i, 3, 2025);
    // Index 0 is worth 100.25 and index 9 is worth 190.25; the 2500 is the 25 cents. No two titles
    // share a value, so a record tied to the wrong title fails the value check.
    t.ValorDocumento = (100 + 10 * i) * kUmReal + 2500;
    t.DefineInstrucoes({QStringLiteral("Não receber após 30 dias")});
}

// Writes the remittance, has the independent reader read it and the simulator take it.
void v409_envia(TgbCobranca& cob, const QString& estado, int titulos) {
    const QString banco = QStringLiteral("409");
    ASSERT_NO_FATAL_FAILURE(test::gera_remessa_teste(cob));
    QJsonObject lido;
    ASSERT_NO_FATAL_FAILURE(test::le_arquivo_cnab(
        banco, QStringLiteral("400"), QStringLiteral("remessa"), cob.NomeArquivo, lido));
    ASSERT_EQ(test::registros_lidos(lido, "detalhe").size(), std::size_t(titulos));
    qsizetype aceitos = 0;
    // The simulator keeps what it took under estado, and reports through aceitos how many titles
    // it accepted.
    ASSERT_NO_FATAL_FAILURE(test::simulador_aceita(banco, estado, cob.NomeArquivo, aceitos));
    EXPECT_EQ(aceitos, titulos);
}

// The bank's return of a scenario, read through the registry.
void v409_retorno(const QTemporaryDir& pasta, const QString& estado, const QJsonObject& cenario,
                  TgbCobranca& lida) {
    const QString retorno = pasta.filePath(QStringLiteral("retorno.ret"));
    ASSERT_NO_FATAL_FAILURE(test::simulador_responde(QStringLiteral("409"), QStringLiteral("400"),
                                                     estado, cenario, retorno));
    ASSERT_NO_FATAL_FAILURE(test::le_retorno_teste(lida, QStringLiteral("409"), retorno));
}

TEST(BoletosIdaVolta409, RemessaDeDezTitulosAceitaERetornoLido) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Both days pass this same path to the simulator; a fresh one for the second day would cut the
    // orders off from the titles they name.
    const QString estado = pasta.filePath(QStringLiteral("banco"));
    TgbCobranca cob;
    cob.NomeArquivo = pasta.filePath(QStringLiteral("remessa.rem"));
    cob.NumeroArquivo = 7;
    cob.DataArquivo = v409_dia(1, 3, 2025);
    cob.LayoutArquivo = laCNAB400;
    for (int i = 0; i < 10; ++i) {
        TgbTitulo t;
        v409_preenche(t, i);
        cob.Titulos.AdicionaCopia(t);
    }
    v409_envia(cob, estado, 10);
    // A fatal failure inside a helper ends only that helper, and HasFatalFailure does not count a
    // skip, so both are asked before going on.
    if (HasFatalFailure() || IsSkipped())
        return;

    // The bank's day: the first two paid (the first late, with interest), the third refused.
    const QJsonObject cenario =
        test::dia_do_banco(v409_nosso_numero(0), v409_nosso_numero(1), v409_nosso_numero(2),
                           QStringLiteral("08"), false);
    TgbCobranca lida;
    v409_retorno(pasta, estado, cenario, lida);
    if (HasFatalFailure() || IsSkipped())
        return;
    EXPECT_EQ(lida.DataArquivo, v409_dia(13, 3, 2025));
    // The return has its own number, 8, apart from the 7 of the remittance.
    EXPECT_EQ(lida.NumeroArquivo, 8);
    // nine entries confirmed, one refused, two paid
    ASSERT_EQ(lida.Titulos.Count(), 12);
    std::map<TTipoOcorrencia, int> por_tipo;
    for (int k = 0; k < lida.Titulos.Count(); ++k) {
        const TgbTitulo& t = lida.Titulos.Items(k);
        SCOPED_TRACE(t.NossoNumero.toStdString());
        ++por_tipo[t.TipoOcorrencia];
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("409"));
        EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
        EXPECT_EQ(t.Cedente.Nome, QStringLiteral("ZENTORIX COMERCIO LTDA"));
        // Finds the title's index from its own number, so the checks don't depend on the order of
        // the records. An unknown number leaves -1 and stops the test before any value is worked
        // out from it.
        int i = -1;
        for (int j = 0; j < 10; ++j)
            if (t.NossoNumero == v409_nosso_numero(j))
                i = j;
        ASSERT_GE(i, 0);
        EXPECT_EQ(t.ValorDocumento, (100 + 10 * i) * kUmReal + 2500);
        EXPECT_EQ(t.NumeroDocumento.trimmed(), QStringLiteral("NF %1").arg(1001 + i));
        // one date in the layout: the payment's for a payment, the file's otherwise
        const TDataHora dia = t.TipoOcorrencia == toRetornoLiquidado ? v409_dia(12 - i, 3, 2025)
                                                                     : v409_dia(13, 3, 2025);
        // With 12 - i, title 0 is paid on 12 March and title 1 on 11 March.
        EXPECT_EQ(t.DataOcorrencia, dia);
        EXPECT_EQ(t.DataCredito, dia);
        switch (t.TipoOcorrencia) {
            case toRetornoLiquidado:
                EXPECT_LT(i, 2);
                EXPECT_EQ(t.OcorrenciaOriginal, QStringLiteral("06"));
                EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
                // Title 0 fell due on 10 March and was paid two days later, hence 1.50 of
                // interest; title 1 was paid on its due date, 11 March.
                EXPECT_EQ(t.ValorMoraJuros, i == 0 ? 15000 : 0);
                EXPECT_EQ(t.ValorDespesaCobranca, 2 * kUmReal + 3500);
                break;
            case toRetornoRegistroRecusado:
                EXPECT_EQ(i, 2);
                EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QStringLiteral("03-ENTRADA REJEITADA"));
                EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("08"));
                EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
                          QStringLiteral("08-Nosso número inválido"));
                break;
            case toRetornoRegistroConfirmado:
                EXPECT_NE(i, 2);
                EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QStringLiteral("02-ENTRADA CONFIRMADA"));
                EXPECT_EQ(t.MotivoRejeicaoComando.trimmed(), QString());
                EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString());
                break;
            default:
                ADD_FAILURE() << "ocorrência " << t.OcorrenciaOriginal.toStdString();
        }
    }
    // Titles 0 and 1 are counted twice, once confirmed and once paid, while title 2 is counted
    // only as refused. Hence twelve records for ten titles.
    EXPECT_EQ(por_tipo[toRetornoRegistroConfirmado], 9);
    EXPECT_EQ(por_tipo[toRetornoRegistroRecusado], 1);
    EXPECT_EQ(por_tipo[toRetornoLiquidado], 2);

    // The next day: the fourth title written off, the fifth sent to protest.
    TgbCobranca pedidos;
    pedidos.NomeArquivo = pasta.filePath(QStringLiteral("pedidos.rem"));
    pedidos.NumeroArquivo = 8;
    pedidos.DataArquivo = v409_dia(14, 3, 2025);
    pedidos.LayoutArquivo = laCNAB400;
    for (int i : {3, 4}) {
        TgbTitulo t;
        v409_preenche(t, i);
        // Only the kind of occurrence tells these orders from the entries of the first day.
        t.TipoOcorrencia = i == 3 ? toRemessaBaixar : toRemessaProtestar;
        pedidos.Titulos.AdicionaCopia(t);
    }
    v409_envia(pedidos, estado, 2);
    if (HasFatalFailure() || IsSkipped())
        return;
    TgbCobranca baixa;
    v409_retorno(pasta, estado,
                 QJsonObject{{QStringLiteral("data"), QStringLiteral("15/03/2025")},
                             {QStringLiteral("numero"), 9}},
                 baixa);
    if (HasFatalFailure() || IsSkipped())
        return;
    // Two orders went out but one record comes back: the write-off of index 3. The protest of
    // index 4 adds no record to this return.
    ASSERT_EQ(baixa.Titulos.Count(), 1);
    const TgbTitulo& baixado = baixa.Titulos.Items(0);
    EXPECT_EQ(baixado.NossoNumero, v409_nosso_numero(3));
    EXPECT_EQ(baixado.TipoOcorrencia, toRetornoBaixado);
    EXPECT_EQ(baixado.DescricaoOcorrenciaOriginal, QStringLiteral("10-BAIXADO CONFORME INSTRUÇÃO"));
    EXPECT_EQ(baixa.NumeroArquivo, 9);
}

}  // namespace
}  // namespace zx
