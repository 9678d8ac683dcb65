// Banks 237 and 341 in CNAB 400 with the bank's side: ten titles written by the library, read by
// the independent reader against the bank's tables and taken by the bank simulator, whose return
// of a scripted day (two titles paid with interest and charges, one refused, the rest confirmed)
// is read back through TgbCobranca::LerRetorno.

#include "finance/boletos/gbCobranca.h"
#include "support/cnab/programas_cnab.h"
#include "support/cnab/registros_lidos.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace zx {
namespace {

// Takes each row of the bank table through one round trip: titles are built from an index, written
// to a remittance, read back as JSON, handed to the simulator and compared with what LerRetorno
// makes of its answer. The index i ties it together, since own number, due date and amount are
// computed from it when a title is filled and again when a value is checked. The steps hand files
// on through one temporary folder, so their order is fixed: the remittance comes first, and the
// simulator must have taken it before it is asked for a return.
TDataHora v2_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// One row drives one full pass of the test. codigo also picks the own-number width and the checks
// that differ by bank.
struct V2Banco {
    const char* codigo;
    const char* carteira;
    const char* motivo;  // the reason the scenario refuses the third title with
};

// Pads 20 + i with zeros to 11 digits for 237 and to 8 otherwise, so title 0 is 00000000020 or
// 00000020. The same text fills the title, names it in the scenario and finds it again in the
// return, so a change of width here reaches all three.
QString v2_nosso_numero(const V2Banco& b, int i) {
    return QString::number(20 + i).rightJustified(QLatin1String(b.codigo) == QLatin1String("237") ? 11 : 8,
                                                  QLatin1Char('0'));
}

// Fills title i. Own number, document numbers, due date and amount vary with i, so a value read
// from the wrong record shows up as another title's.
void v2_preenche(TgbTitulo& t, const V2Banco& b, int i) {
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("4567890");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("1");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QLatin1String(b.codigo));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    // Even titles go to a person with an 11-digit CPF, odd ones to a company with a 14-digit CNPJ,
    // so one file holds both kinds. The kind and the number must change together.
    t.Sacado.TipoInscricao = i % 2 ? tiPessoaJuridica : tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = i % 2 ? QStringLiteral("11222333000181") : QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição %1").arg(i + 1);
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.NossoNumero = v2_nosso_numero(b, i);
    t.SeuNumero = QStringLiteral("PARC %1").arg(i + 1);
    t.NumeroDocumento = QStringLiteral("NF %1").arg(1001 + i);
    t.Carteira = QLatin1String(b.carteira);
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = v2_dia(1, 3, 2025);
    // Due from 10 to 19 March, so the day has two digits throughout and the checks can join it to
    // 0325 without padding.
    t.DataVencimento = v2_dia(10 + i, 3, 2025);
    // Amounts count ten-thousandths of a real, so 2500 is 25 centavos: title 0 is worth 100.25 and
    // title 3 is worth 130.25.
    t.ValorDocumento = (100 + 10 * i) * kUmReal + 2500;
    // A penalty of 2.00 on the first title alone, which is why a single penalty record is expected
    // in the 341 file.
    if (i == 0) t.ValorMulta = 2 * kUmReal;
}

const V2Banco v2_bancos[] = {{"237", "09", "48"}, {"341", "109", "19"}};

// A fatal assertion leaves the whole test, so if the pass for 237 stops on one, 341 is not run;
// EXPECT checks only record the failure and go on.
TEST(BoletosIdaVolta237e341, RemessaDeDezTitulosAceitaERetornoLido) {
    for (const V2Banco& b : v2_bancos) {
        SCOPED_TRACE(b.codigo);
        // A new folder for each bank, removed with its contents when the pass ends, so the
        // simulator's state for one bank does not reach the other.
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        TgbCobranca cob;
        cob.NomeArquivo = pasta.filePath(QStringLiteral("remessa.rem"));
        cob.NumeroArquivo = 7;
        cob.DataArquivo = v2_dia(1, 3, 2025);
        cob.LayoutArquivo = laCNAB400;
        for (int i = 0; i < 10; ++i) {
            // Declared inside the loop: v2_preenche sets the penalty on title 0 but does not reset
            // it, so a title reused across passes would keep it.
            TgbTitulo t;
            v2_preenche(t, b, i);
            cob.Titulos.AdicionaCopia(t);
        }
        // Caught so that an ErroBoleto fails the test with its own message.
        try {
            ASSERT_TRUE(cob.GeraArquivoRemessa());
        } catch (const ErroBoleto& e) {
            FAIL() << e.mensagem().toStdString();
        }
        const QString banco = QLatin1String(b.codigo);

        const test::SaidaPrograma lido = test::roda_python("tests/support/cnab/leitor_cnab.py",
                                   {QStringLiteral("--banco"), banco, QStringLiteral("--layout"),
                                    QStringLiteral("400"), QStringLiteral("--arquivo"),
                                    QStringLiteral("remessa"), cob.NomeArquivo});
        // A non-zero exit is reported with the reader's error output. Output that is not JSON
        // would parse to an empty object, and the count of ten then stops the test before detalhes
        // is indexed.
        ASSERT_EQ(lido.codigo, 0) << lido.erros.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(lido.saida).object();
        const auto detalhes = test::registros_lidos(json, "detalhe");
        ASSERT_EQ(detalhes.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(test::campo_lido(detalhes[i], "nosso_numero"), v2_nosso_numero(b, i));
            // The file carries centavos in 13 digits with leading zeros: title 0 gives 100 * 100 +
            // 25 = 10025, read as 0000000010025.
            EXPECT_EQ(test::campo_lido(detalhes[i], "valor_titulo"),
                      QString::number((100 + 10 * i) * 100 + 25).rightJustified(13, QLatin1Char('0')));
            EXPECT_EQ(test::campo_lido(detalhes[i], "vencimento"),
                      QString::number(10 + i) + QStringLiteral("0325"));
        }
        // For 341 the penalty is looked for in a record of its own: dated 11 March, the day after
        // title 0 falls due, with 2.00 given as 200 centavos.
        if (banco == QLatin1String("341")) {
            const auto multas = test::registros_lidos(json, "multa");
            ASSERT_EQ(multas.size(), 1u);
            EXPECT_EQ(test::campo_lido(multas[0], "data_multa"), QStringLiteral("11032025"));
            EXPECT_EQ(test::campo_lido(multas[0], "valor_multa"), QStringLiteral("0000000000200"));
        }

        // Both simulator calls must get this same path: the titles taken in the first are the ones
        // the second answers for.
        const QString estado = pasta.filePath(QStringLiteral("banco"));
        const test::SaidaPrograma aceito = test::roda_python("tools/bank_simulator/simulador_banco.py",
                                     {QStringLiteral("remessa"), QStringLiteral("--banco"), banco,
                                      QStringLiteral("--estado"), estado, cob.NomeArquivo});
        ASSERT_EQ(aceito.codigo, 0) << aceito.erros.toStdString();

        // The bank's day: the first two paid (the first late, with interest), the third refused.
        QJsonObject cenario{
            {QStringLiteral("data"), QStringLiteral("13/03/2025")},
            {QStringLiteral("numero"), 8},
            {QStringLiteral("liquidar"),
             QJsonArray{QJsonObject{{QStringLiteral("nosso_numero"), v2_nosso_numero(b, 0)},
                                    {QStringLiteral("data"), QStringLiteral("12/03/2025")},
                                    {QStringLiteral("credito"), QStringLiteral("13/03/2025")},
                                    {QStringLiteral("juros"), QStringLiteral("1.50")},
                                    {QStringLiteral("tarifa"), QStringLiteral("2.35")}},
                        QJsonObject{{QStringLiteral("nosso_numero"), v2_nosso_numero(b, 1)},
                                    {QStringLiteral("data"), QStringLiteral("11/03/2025")},
                                    {QStringLiteral("credito"), QStringLiteral("12/03/2025")},
                                    {QStringLiteral("tarifa"), QStringLiteral("2.35")}}}},
            {QStringLiteral("recusar"),
             QJsonArray{QJsonObject{{QStringLiteral("nosso_numero"), v2_nosso_numero(b, 2)},
                                    {QStringLiteral("motivo"), QLatin1String(b.motivo)}}}}};
        const QString arquivo_cenario = pasta.filePath(QStringLiteral("cenario.json"));
        {
            // The inner block closes the file when f goes out of scope, so the whole JSON is on
            // disk before the simulator opens it.
            QFile f(arquivo_cenario);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(cenario).toJson());
        }
        const QString retorno = pasta.filePath(QStringLiteral("retorno.ret"));
        const test::SaidaPrograma respondeu = test::roda_python(
            "tools/bank_simulator/simulador_banco.py",
            {QStringLiteral("retorno"), QStringLiteral("--banco"), banco, QStringLiteral("--layout"),
             QStringLiteral("400"), QStringLiteral("--estado"), estado, QStringLiteral("--cenario"),
             arquivo_cenario, retorno});
        ASSERT_EQ(respondeu.codigo, 0) << respondeu.erros.toStdString();

        // A second collection, so nothing set on the one that wrote the remittance can satisfy the
        // checks on what was read.
        TgbCobranca lida;
        lida.NomeArquivo = retorno;
        try {
            ASSERT_TRUE(lida.LerRetorno(banco, linhas_arquivo_banco(retorno)));
        } catch (const ErroBoleto& e) {
            FAIL() << e.mensagem().toStdString();
        }
        // Date and number are those of the scenario; the remittance was dated 1 March and numbered
        // 7, so a mix-up of the two files would show.
        EXPECT_EQ(lida.DataArquivo, v2_dia(13, 3, 2025));
        EXPECT_EQ(lida.NumeroArquivo, 8);
        // nine entries confirmed, one refused, two paid
        ASSERT_EQ(lida.Titulos.Count(), 12);
        // Titles 0 and 1 come back twice, once confirmed and once paid, which makes 12 entries out
        // of 10 titles.
        std::map<TTipoOcorrencia, int> por_tipo;
        for (int k = 0; k < lida.Titulos.Count(); ++k) {
            const TgbTitulo& t = lida.Titulos.Items(k);
            SCOPED_TRACE(t.NossoNumero.toStdString());
            ++por_tipo[t.TipoOcorrencia];
            EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), banco);
            EXPECT_EQ(t.Cedente.Nome, QStringLiteral("ZENTORIX COMERCIO LTDA"));
            // Recovers the index from the own number, comparing the padded text. No match leaves
            // -1, and the assertion stops the test before i is used to work out expected values.
            int i = -1;
            for (int j = 0; j < 10; ++j)
                if (t.NossoNumero == v2_nosso_numero(b, j)) i = j;
            ASSERT_GE(i, 0);
            EXPECT_EQ(t.ValorDocumento, (100 + 10 * i) * kUmReal + 2500);
            // Paid entries bear the day of payment, 12 March for title 0 and 11 March for title 1;
            // the others bear the date of the return.
            EXPECT_EQ(t.DataOcorrencia, t.TipoOcorrencia == toRetornoLiquidado
                                            ? v2_dia(12 - i, 3, 2025)
                                            : v2_dia(13, 3, 2025));
            switch (t.TipoOcorrencia) {
                case toRetornoLiquidado:
                    EXPECT_LT(i, 2);
                    EXPECT_EQ(t.DataCredito, v2_dia(13 - i, 3, 2025));
                    // Interest of 1.50 is 15000 in these units. Title 1 was paid on its due date
                    // and has none.
                    EXPECT_EQ(t.ValorMoraJuros, i == 0 ? 15000 : 0);
                    EXPECT_EQ(t.ValorDespesaCobranca, 2 * kUmReal + 3500);
                    // The bank's own file: 237 writes what the payer paid, 341 what it credited;
                    // read, both give the payment and the credit.
                    EXPECT_EQ(t.ValorPago, t.ValorDocumento + t.ValorMoraJuros);
                    // Title 0: 100.25 + 1.50 makes 101.75 paid, less 2.35 of charges makes 99.40
                    // credited. Title 1: 110.25 paid, 107.90 credited.
                    EXPECT_EQ(t.ValorCreditado, t.ValorPago - (2 * kUmReal + 3500));
                    EXPECT_EQ(t.DescricaoOcorrenciaOriginal,
                              banco == QLatin1String("237") ? QStringLiteral("06-Liquidação  normal")
                                                            : QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
                    break;
                case toRetornoRegistroRecusado:
                    EXPECT_EQ(i, 2);
                    // The refusal is checked in a different field for each bank: code and text
                    // together in MotivoRejeicaoComando for 237, the text in
                    // DescricaoMotivoRejeicaoComando for 341.
                    if (banco == QLatin1String("237")) {
                        EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("48 - CEP irregular"));
                    } else {
                        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
                                  QStringLiteral("OCORRÊNCIA - OCORRÊNCIA INVÁLIDA"));
                    }
                    break;
                case toRetornoRegistroConfirmado:
                    // The refused title must have no confirmation, while the two paid ones do have
                    // theirs.
                    EXPECT_NE(i, 2);
                    EXPECT_EQ(t.DataCredito, 0);
                    EXPECT_EQ(t.MotivoRejeicaoComando.trimmed(), QString());
                    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString());
                    break;
                default:
                    // Not fatal, so the remaining entries are still checked and the counts below
                    // still run.
                    ADD_FAILURE() << "ocorrência " << t.OcorrenciaOriginal.toStdString();
            }
        }
        EXPECT_EQ(por_tipo[toRetornoRegistroConfirmado], 9);
        EXPECT_EQ(por_tipo[toRetornoRegistroRecusado], 1);
        EXPECT_EQ(por_tipo[toRetornoLiquidado], 2);
    }
}

}  // namespace
}  // namespace zx
