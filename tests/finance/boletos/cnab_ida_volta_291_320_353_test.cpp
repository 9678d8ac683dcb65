// Banks 291, 320, 353 (and 033, which reads no return) with the bank's side: ten titles written
// by the library, read by the independent reader against the bank's tables and taken by the bank
// simulator, whose return of a scripted day (two titles paid, one refused, the rest confirmed) and
// of a later write-off is read back through TgbCobranca::LerRetorno; and each bank's printed
// boleto, whose bars zbarimg reads.

#include "finance/boletos/gbCobranca.h"
#include "support/cnab/boleto_pdf_teste.h"
#include "support/cnab/ida_volta_teste.h"
#include "support/cnab/registros_lidos.h"

#include "bancos_bcn_teste.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>

namespace zx::test {
namespace {

struct V3Banco {
    const char* codigo;
    const char* motivo;        // the reason the scenario refuses the third title with
    const char* texto_motivo;  // what the library reads of it
    const char* texto_pago;
    const char* texto_baixa;
};

const V3Banco v3_bancos[] = {
    {"291", "14", "14-CEP inválido", "06-Liquidação Normal", "10-Baixado conf. Instrução"},
    {"320", "13", "13-Cep não cadastrado - não atendido", "06-LIQUIDAÇÃO NORMAL",
     "10-BAIXADO CONFORME INSTRUÇÕES"},
    // Santander's reason goes where the library reads none
    {"353", "48", "", "06-LIQUIDAÇÃO", "10-TÍT. BAIX. CONF. INSTRUÇÃO"},
};

void v3_preenche(TgbTitulo& t, const char* banco, int i) {
    bcn_preenche(t, banco);
    t.Sacado.TipoInscricao = i % 2 ? tiPessoaJuridica : tiPessoaFisica;
    t.Sacado.NumeroCPFCGC =
        i % 2 ? QStringLiteral("11222333000181") : QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição %1").arg(i + 1);
    t.NossoNumero = QString::number(21 + i).rightJustified(7, QLatin1Char('0'));
    t.SeuNumero = QStringLiteral("PARC %1").arg(i + 1);
    t.NumeroDocumento = QStringLiteral("NF %1").arg(1001 + i);
    t.DataVencimento = bcn_dia(10 + i, 3, 2025);
    t.ValorDocumento = (100 + 10 * i) * kUmReal + 2500;
}

// Writes the collection's remittance, checks it with the reader and hands it to the bank.
// Answers the own numbers as the file carries them.
QStringList v3_envia(TgbCobranca& cob, const char* banco, const QString& estado) {
    [&] { ASSERT_TRUE(cob.GeraArquivoRemessa()); }();
    const SaidaPrograma lido = bcn_leitor(banco, cob.NomeArquivo);
    EXPECT_EQ(lido.codigo, 0) << lido.erros.toStdString();
    QStringList nossos;
    for (const QJsonObject& d :
         registros_lidos(QJsonDocument::fromJson(lido.saida).object(), "detalhe"))
        nossos << campo_lido(d, "nosso_numero");
    qsizetype aceitos = 0;
    simulador_aceita(QLatin1String(banco), estado, cob.NomeArquivo, aceitos);
    return nossos;
}

// The bank's return of a scenario, read through the registry.
void v3_retorno(const char* banco, const QString& pasta, const QJsonObject& cenario,
                TgbCobranca& lida) {
    const QString retorno = pasta + QStringLiteral("/retorno.ret");
    ASSERT_NO_FATAL_FAILURE(simulador_responde(QLatin1String(banco), QStringLiteral("400"),
                                               pasta + QStringLiteral("/banco"), cenario, retorno));
    ASSERT_NO_FATAL_FAILURE(le_retorno_teste(lida, QLatin1String(banco), retorno));
}

TEST(BoletosIdaVolta291320353, RemessaDeDezTitulosAceitaERetornoLido) {
    for (const V3Banco& b : v3_bancos) {
        SCOPED_TRACE(b.codigo);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString estado = pasta.filePath(QStringLiteral("banco"));
        TgbCobranca cob;
        cob.NomeArquivo = pasta.filePath(QStringLiteral("remessa.rem"));
        cob.NumeroArquivo = 7;
        cob.LayoutArquivo = laCNAB400;
        for (int i = 0; i < 10; ++i) {
            TgbTitulo t;
            v3_preenche(t, b.codigo, i);
            cob.Titulos.AdicionaCopia(t);
        }
        const QStringList nossos = v3_envia(cob, b.codigo, estado);
        ASSERT_EQ(nossos.size(), 10);

        // The bank's day: the first two paid (the first late, with interest), the third refused.
        const QJsonObject cenario{
            {QStringLiteral("data"), QStringLiteral("13/03/2025")},
            {QStringLiteral("numero"), 8},
            {QStringLiteral("liquidar"),
             QJsonArray{QJsonObject{{QStringLiteral("nosso_numero"), nossos[0].trimmed()},
                                    {QStringLiteral("data"), QStringLiteral("12/03/2025")},
                                    {QStringLiteral("credito"), QStringLiteral("13/03/2025")},
                                    {QStringLiteral("juros"), QStringLiteral("1.50")},
                                    {QStringLiteral("tarifa"), QStringLiteral("2.35")}},
                        QJsonObject{{QStringLiteral("nosso_numero"), nossos[1].trimmed()},
                                    {QStringLiteral("data"), QStringLiteral("11/03/2025")},
                                    {QStringLiteral("credito"), QStringLiteral("12/03/2025")},
                                    {QStringLiteral("tarifa"), QStringLiteral("2.35")}}}},
            {QStringLiteral("recusar"),
             QJsonArray{QJsonObject{{QStringLiteral("nosso_numero"), nossos[2].trimmed()},
                                    {QStringLiteral("motivo"), QLatin1String(b.motivo)}}}}};
        TgbCobranca lida;
        v3_retorno(b.codigo, pasta.path(), cenario, lida);
        if (HasFatalFailure() || IsSkipped())
            return;
        EXPECT_EQ(lida.DataArquivo, bcn_dia(13, 3, 2025));
        EXPECT_EQ(lida.NumeroArquivo, 8);
        ASSERT_EQ(lida.Titulos.Count(), 12);  // nine entries confirmed, one refused, two paid
        std::map<TTipoOcorrencia, int> por_tipo;
        for (int k = 0; k < lida.Titulos.Count(); ++k) {
            const TgbTitulo& t = lida.Titulos.Items(k);
            SCOPED_TRACE(t.NossoNumero.toStdString());
            ++por_tipo[t.TipoOcorrencia];
            const int i = int(nossos.indexOf(t.NossoNumero));
            ASSERT_GE(i, 0);
            EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QLatin1String(b.codigo));
            EXPECT_EQ(t.Cedente.Nome, QStringLiteral("ZENTORIX COMERCIO LTDA"));
            EXPECT_EQ(t.NumeroDocumento.trimmed(), QStringLiteral("NF %1").arg(1001 + i));
            EXPECT_EQ(t.ValorDocumento, (100 + 10 * i) * kUmReal + 2500);
            switch (t.TipoOcorrencia) {
                case toRetornoLiquidado:
                    EXPECT_LT(i, 2);
                    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(b.texto_pago));
                    EXPECT_EQ(t.DataOcorrencia, bcn_dia(12 - i, 3, 2025));
                    EXPECT_EQ(t.DataCredito, t.DataOcorrencia);
                    EXPECT_EQ(t.ValorMoraJuros, i == 0 ? 15000 : 0);
                    EXPECT_EQ(t.ValorDespesaCobranca, 2 * kUmReal + 3500);
                    break;
                case toRetornoRegistroRecusado:
                    EXPECT_EQ(i, 2);
                    EXPECT_EQ(t.OcorrenciaOriginal, QStringLiteral("03"));
                    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(b.texto_motivo));
                    EXPECT_EQ(t.DataOcorrencia, bcn_dia(13, 3, 2025));
                    break;
                case toRetornoRegistroConfirmado:
                    EXPECT_NE(i, 2);
                    EXPECT_EQ(t.OcorrenciaOriginal, QStringLiteral("02"));
                    EXPECT_EQ(t.DataOcorrencia, bcn_dia(13, 3, 2025));
                    EXPECT_EQ(t.ValorDespesaCobranca, 0);
                    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString());
                    break;
                default:
                    ADD_FAILURE() << "ocorrência " << t.OcorrenciaOriginal.toStdString();
            }
        }
        EXPECT_EQ(por_tipo[toRetornoRegistroConfirmado], 9);
        EXPECT_EQ(por_tipo[toRetornoRegistroRecusado], 1);
        EXPECT_EQ(por_tipo[toRetornoLiquidado], 2);

        // A later file asks the bank to write the fourth title off; its return says it did.
        TgbCobranca baixa;
        baixa.NomeArquivo = pasta.filePath(QStringLiteral("baixa.rem"));
        baixa.NumeroArquivo = 8;
        TgbTitulo t;
        v3_preenche(t, b.codigo, 3);
        t.TipoOcorrencia = toRemessaBaixar;
        baixa.Titulos.AdicionaCopia(t);
        v3_envia(baixa, b.codigo, estado);
        TgbCobranca baixada;
        v3_retorno(
            b.codigo, pasta.path(),
            {{QStringLiteral("data"), QStringLiteral("14/03/2025")}, {QStringLiteral("numero"), 9}},
            baixada);
        ASSERT_EQ(baixada.Titulos.Count(), 1);
        EXPECT_EQ(baixada.Titulos.Items(0).NossoNumero, nossos[3]);
        EXPECT_EQ(baixada.Titulos.Items(0).TipoOcorrencia, toRetornoBaixado);
        EXPECT_EQ(baixada.Titulos.Items(0).DescricaoOcorrenciaOriginal,
                  QString::fromUtf8(b.texto_baixa));
    }
}

TEST(BoletosIdaVolta033, RemessaDeDezTitulosAceitaPeloBanco) {
    QTemporaryDir pasta;
    TgbCobranca cob;
    cob.NomeArquivo = pasta.filePath(QStringLiteral("banespa.rem"));
    for (int i = 0; i < 10; ++i) {
        TgbTitulo t;
        v3_preenche(t, "033", i);
        cob.Titulos.AdicionaCopia(t);
    }
    const QStringList nossos = v3_envia(cob, "033", pasta.filePath(QStringLiteral("banco")));
    ASSERT_EQ(nossos.size(), 10);
    EXPECT_EQ(nossos[9], QStringLiteral("0000030 "));
}

// The printed boleto of each bank: zbarimg reads the bars of the PDF rendered at 300 dpi as the
// title's 44 digits, which the independent reader takes.
TEST(BoletosImpressos291033320353, PdfComBarrasLidasPeloZbarimg) {
    for (const char* banco : {"291", "033", "320", "353"}) {
        SCOPED_TRACE(banco);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        TgbTitulo t;
        bcn_preenche(t, banco);
        t.NossoNumero = QStringLiteral("1234567");
        QString lido;
        ASSERT_NO_FATAL_FAILURE(le_barras_boleto(t, pasta.path(), lido));
        EXPECT_EQ(lido.left(3), QLatin1String(banco));
    }
}

}  // namespace
}  // namespace zx::test
