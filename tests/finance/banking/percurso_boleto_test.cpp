// The road of a boleto through the real windows: three instalments printed on a collecting
// account, the batch that writes their remittance, the bank simulator that registers them, pays
// two (one with interest) and refuses one, and the return window that lists and settles the two,
// reports the refusal with the bank's reason, and settles nothing more when read again.
// Banks 001, 085, 104 and 237 go through the batch; 341, which the batch does not write, through
// the boleto library's remittance.

#include "finance/payables/fixture_pagar.h"
#include "janela_retorno_teste.h"

#include "finance/banking/telas_banco.h"
#include "finance/banking/umov_boleto_retorno.h"
#include "finance/receivables/umov_contas_receber.h"
#include "finance/boletos/gbCobranca.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "support/cnab/programas_cnab.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTableView>
#include <QAbstractItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace zx::test {
namespace {

const QString kTelaLotePercurso = QStringLiteral("frmmov_gerar_lote_boleto_bancario");
const QString kTelaRetornoPercurso = QStringLiteral("frmmov_boleto_retorno");

// One bank's road: the account's columns, the layout the simulator answers in, the own number
// the bank registers for running number `n` and the refusal as the return window reports it.
struct PercursoBanco {
    const char* banco;
    std::string conta;
    const char* layout;
    QString (*nosso_numero)(int n);
    const char* recusa;
};

const PercursoBanco kPercursos[] = {
    {"237", "BANCO = 237, NUMERO_CONVENIO_BOLETO = 1234567, NUMERO_CARTEIRA_BOLETO = 9", "400",
     [](int n) { return QString::number(n).rightJustified(11, QLatin1Char('0')); }, "48 - CEP irregular"},
    {"001", "BANCO = 1, NUMERO_CONVENIO_BOLETO = 1234567, NUMERO_CARTEIRA_BOLETO = 17", "240",
     [](int n) { return QStringLiteral("1234567") + QString::number(n).rightJustified(10, QLatin1Char('0')); },
     "48-CEP inválido"},
    {"085", "BANCO = 85, NUMERO_CONVENIO_BOLETO = 123456, NUMERO_CARTEIRA_BOLETO = 1, TIPO_LAYOUT = 'CECRED'", "240",
     [](int n) { return QStringLiteral("00123456") + QString::number(n).rightJustified(9, QLatin1Char('0')); },
     "Motivo 48"},
    {"104", "BANCO = 104, TIPO_LAYOUT = 'SICOB', NUMERO_CONVENIO_BOLETO = 12345, DIGITO_NUMERO_CONVENIO_BOLETO = 7",
     "240", [](int n) { return QString::number(n).rightJustified(10, QLatin1Char('0')); }, "Motivo 48"},
    // SIGCB: registered and returned by the 15-digit own number of the wallet-14 bars.
    {"104", "BANCO = 104, TIPO_LAYOUT = 'SIGCB', NUMERO_CONVENIO_BOLETO = 123456, DIGITO_NUMERO_CONVENIO_BOLETO = 7, "
            "NUMERO_CARTEIRA_BOLETO = 14",
     "240", [](int n) { return QString::number(n).rightJustified(15, QLatin1Char('0')); }, "Motivo 48"},
};

// Bank 341: the batch writes no file for it, so the remittance comes from the boleto library.
const PercursoBanco kPercurso341 = {
    "341", "BANCO = 341, NUMERO_CARTEIRA_BOLETO = 109", "400",
    [](int n) { return QString::number(n).rightJustified(8, QLatin1Char('0')); }, "Motivo 48"};

class PercursoBoletoTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        ASSERT_TRUE(pasta_.isValid());
        registra_telas_banco();
        direitos(kTelaLotePercurso, true, true, true);
        direitos(kTelaRetornoPercurso, true, true, true);
        direitos(QStringLiteral("frmmov_contas_receber"), true, true, true);
        // the receivables window refreshes on a timer; here it is read once
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
        diretorio_servidor = pasta_.filePath(QStringLiteral("servidor"));
        destino_ = pasta_.filePath(QStringLiteral("remessas"));
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9102, 'MARINGA', 'PR')");
        executa("UPDATE CAD_PESSOA SET ENDERECO = 'RUA DAS FLORES', NUMERO_ENDERECO = '45', BAIRRO = 'CENTRO', "
                "CEP = '87.010-000', CIDADE = 9102, CNPJ_CPF = '123.456.789-09' WHERE CADASTRO = " +
                std::to_string(kCliente));
        mensagens();
    }

    void TearDown() override {
        inicia_tique_contas_receber = nullptr;
        ContasPagarTest::TearDown();
    }

    // Account 2 as a collecting account of the bank, its folder `destino_`.
    void contaCobranca(const PercursoBanco& p) {
        executa("UPDATE CAD_CONTA SET " + p.conta +
                ", GERA_BOLETO_BANCARIO = '2', NOME_CEDENTE_BOLETO = 'LOJA MODELO', "
                "CNPJ_CPF_BOLETO = '11.222.333/0001-81', TIPO_PESSOA_BOLETO = 'Jurídica', AGENCIA = '1234', "
                "DIGITO_AGENCIA = 5, NUMERO_CONTA = '12345', DIGITO_NUMERO_CONTA = 6, "
                "TIPO_DOCUMENTO_BOLETO = 'DUPLICATA MERCANTIL', DIRETORIO_BOLETO = '" +
                destino_.toStdString() + "' WHERE EMPRESA = 1 AND CADASTRO = 2");
    }

    // Instalment `parcela` of 100.00 with the boleto columns the printing window writes: the
    // account, the running number and the own number printed.
    void boletoImpresso(const PercursoBanco& p, int parcela) {
        TituloTeste t;
        t.parcela = parcela;
        t.vencimento = relogio().date().addDays(30);
        titulo(t);
        const int n = 20 + parcela;
        executa("UPDATE MOV_CONTAS_RECEBER SET CONTA_BOLETO_BANCARIO = 2, NUMERO_DOCUMENTO_BOLETO = " +
                std::to_string(n) + ", NUMERO_BOLETO_BANCARIO = '" + p.nosso_numero(n).toStdString() +
                "' WHERE PARCELA = " + std::to_string(parcela));
    }

    // The batch window on account 2, "Gerar" confirmed; the messages after the question.
    QStringList geraLote() {
        TelaSubstituta conta(QStringLiteral("frmcons_conta"), kBanco);
        auto j = criaTela(kTelaLotePercurso);
        j->show();
        QCoreApplication::processEvents();
        mensagens();
        Driver d(j.get());
        messages().answers = {true};
        d.clica(QStringLiteral("btngerar"));
        QStringList m = mensagens();
        messages().answers.clear();
        if (!m.isEmpty()) {
            m.removeFirst();
        }
        // The batch says it was stored: that word is not a complaint.
        if (!m.isEmpty() && m.last().startsWith(QStringLiteral("Atenção: Lote Nº ")) &&
            m.last().contains(QStringLiteral(" Gravado com Sucesso: 3 Boleto(s) "))) {
            m.removeLast();
        }
        return m;
    }

    // What the customer's receivables window lists as open: "Parc./Saldo" of each row, then the
    // balance it totals.
    QStringList abertosNaJanela() {
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
        j->show();
        QCoreApplication::processEvents();
        Driver d(j.get());
        const QAbstractItemModel* m = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"))->model();
        int parcela = -1, saldo = -1;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            parcela = titulo == QLatin1String("Parc.") ? c : parcela;
            saldo = titulo == QLatin1String("Saldo") ? c : saldo;
        }
        QStringList r;
        for (int l = 0; l < m->rowCount(); ++l) {
            r << m->index(l, parcela).data().toString() + u'/' + m->index(l, saldo).data().toString();
        }
        r << d.controle<QLabel>(QStringLiteral("lblsaldo"))->text();
        mensagens();
        return r;
    }

    QStringList saldos() {
        return linhas(QStringLiteral("SELECT PARCELA, SALDO, SALDO_LIQUIDO FROM MOV_CONTAS_RECEBER ORDER BY PARCELA"));
    }

    QStringList baixas() {
        return linhas(QStringLiteral("SELECT PARCELA, VALOR_PAGO, JUROS_PAGO, CONTA, COALESCE(TARIFA_RECEBER, 0) "
                                     "FROM MOV_IT_CONTAS_RECEBER ORDER BY PARCELA, SEQ"));
    }

    QStringList extrato() {
        return linhas(QStringLiteral("SELECT COALESCE(CREDITO, 0), COALESCE(DEBITO, 0), HISTORICO FROM CAD_IT_CONTA "
                                     "WHERE EMPRESA = 1 AND CONTA = 2 ORDER BY SEQ"));
    }

    // Nothing of a previous bank's road left.
    void recomeca() {
        executa("DELETE FROM MOV_BOLETO_RETORNO");
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        executa("DELETE FROM CAD_IT_CONTA");
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        QDir(destino_).removeRecursively();
        QDir(diretorio_servidor).removeRecursively();
    }

    // The bank registers the titles of `remessa`, then pays 21 with 2.00 of interest and 22, and
    // refuses 23; the return window lists and settles the two once.
    void respondeEBaixa(const PercursoBanco& p, const QString& remessa) {
        const QString banco = QString::fromLatin1(p.banco);
        QTemporaryDir banco_dir;
        ASSERT_TRUE(banco_dir.isValid());
        const QString estado = banco_dir.filePath(QStringLiteral("banco.json"));
        const SaidaPrograma aceito =
            roda_python("tools/bank_simulator/simulador_banco.py",
                        {QStringLiteral("remessa"), QStringLiteral("--banco"), banco, QStringLiteral("--estado"), estado,
                         remessa});
        ASSERT_EQ(aceito.codigo, 0) << aceito.erros.toStdString() << aceito.saida.toStdString();
        const QString hoje = relogio().date().toString(QStringLiteral("dd/MM/yyyy"));
        const QJsonObject cenario{
            {QStringLiteral("data"), hoje},
            {QStringLiteral("numero"), 2},
            {QStringLiteral("liquidar"),
             QJsonArray{QJsonObject{{QStringLiteral("nosso_numero"), p.nosso_numero(21)},
                                    {QStringLiteral("data"), hoje},
                                    {QStringLiteral("valor"), QStringLiteral("102.00")},
                                    {QStringLiteral("juros"), QStringLiteral("2.00")}},
                        QJsonObject{{QStringLiteral("nosso_numero"), p.nosso_numero(22)},
                                    {QStringLiteral("data"), hoje},
                                    {QStringLiteral("valor"), QStringLiteral("100.00")},
                                    {QStringLiteral("tarifa"), QStringLiteral("2.35")}}}},
            {QStringLiteral("recusar"),
             QJsonArray{QJsonObject{{QStringLiteral("nosso_numero"), p.nosso_numero(23)},
                                    {QStringLiteral("motivo"), QStringLiteral("48")}}}}};
        const QString arquivo_cenario = banco_dir.filePath(QStringLiteral("cenario.json"));
        {
            QFile f(arquivo_cenario);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(cenario).toJson());
        }
        const QString retorno = banco_dir.filePath(QStringLiteral("retorno.ret"));
        const SaidaPrograma respondeu = roda_python(
            "tools/bank_simulator/simulador_banco.py",
            {QStringLiteral("retorno"), QStringLiteral("--banco"), banco, QStringLiteral("--layout"),
             QString::fromLatin1(p.layout), QStringLiteral("--estado"), estado, QStringLiteral("--cenario"),
             arquivo_cenario, retorno});
        ASSERT_EQ(respondeu.codigo, 0) << respondeu.erros.toStdString();


        // The return lists the two payments and reports the refusal with the bank's reason.
        auto j = abreJanelaRetorno();
        const QStringList m = importaRetorno(*j, retorno);
        ASSERT_EQ(j->listados().size(), 2u) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(j->listados()[0].numero_boleto, 21);
        EXPECT_DOUBLE_EQ(j->listados()[0].valor_pago, 102.0);
        EXPECT_DOUBLE_EQ(j->listados()[0].juros, 2.0);
        EXPECT_EQ(j->listados()[1].numero_boleto, 22);
        EXPECT_DOUBLE_EQ(j->listados()[1].valor_pago, 100.0);
        const QString outras = relatorioRetorno(
            m, QStringLiteral("Atenção: Existem Ocorrências no Arquivo de Retorno da Remessa que não são Pagamentos"));
        EXPECT_TRUE(outras.contains(QStringLiteral("Boleto Nº 23  -  ")) && outras.contains(QString::fromUtf8(p.recusa)))
            << outras.toStdString();
        EXPECT_EQ(baixas(), QStringList()) << "nothing settled before Baixar";

        // "Baixar" settles the two with their lines on the account: the customer's 100.00 as paid
        // and the bank's tariff as its fee beside it. The refused one stays open in the
        // customer's receivables window.
        baixaRetorno(*j);
        EXPECT_TRUE(j->listados().empty());
        EXPECT_EQ(saldos(), (QStringList{QStringLiteral("1|0|0"), QStringLiteral("2|0|0"), QStringLiteral("3|100|100")}));
        EXPECT_EQ(baixas(), (QStringList{QStringLiteral("1|102|2|2|0"), QStringLiteral("2|100|0|2|2.35")}));
        const QStringList lancado{QStringLiteral("102|0|Recto NOTA FISCAL"), QStringLiteral("100|0|Recto NOTA FISCAL"),
                                  QStringLiteral("0|2.35|Tarifa Bancaria Ref. Recto NOTA FISCAL")};
        EXPECT_EQ(extrato(), lancado);
        EXPECT_DOUBLE_EQ(saldoConta(kBanco), 199.65);
        confereContas();
        EXPECT_EQ(abertosNaJanela(), (QStringList{QStringLiteral("3/100,00"), QStringLiteral("100,00")}));

        // The same return again lists nothing and changes nothing.
        const QStringList m2 = importaRetorno(*j, retorno);
        EXPECT_TRUE(j->listados().empty());
        const QString ja = relatorioRetorno(
            m2, QStringLiteral("Atenção: Existem Boletos no Arquivo de Retorno da Remessa que já foram Baixados"));
        EXPECT_TRUE(ja.contains(QStringLiteral("Boleto Nº 21 já processado")) &&
                    ja.contains(QStringLiteral("Boleto Nº 22 já processado")))
            << ja.toStdString();
        EXPECT_EQ(baixaRetorno(*j), QStringList{QStringLiteral("Atenção: Não Existem Boletos Bancários a serem Baixados. Verifique...")});
        EXPECT_EQ(saldos(), (QStringList{QStringLiteral("1|0|0"), QStringLiteral("2|0|0"), QStringLiteral("3|100|100")}));
        EXPECT_EQ(baixas().size(), 2);
        EXPECT_EQ(extrato(), lancado);
        EXPECT_DOUBLE_EQ(saldoConta(kBanco), 199.65);
        EXPECT_EQ(abertosNaJanela(), (QStringList{QStringLiteral("3/100,00"), QStringLiteral("100,00")}));
        confereContas();
    }

    QTemporaryDir pasta_;
    QString destino_;
};

TEST_F(PercursoBoletoTest, TresBoletosDaImpressaoAteABaixaPeloRetorno) {
    for (const PercursoBanco& p : kPercursos) {
        SCOPED_TRACE(p.banco);
        recomeca();

        contaCobranca(p);
        for (int parcela = 1; parcela <= 3; ++parcela) {
            boletoImpresso(p, parcela);
        }

        // The batch writes the remittance into the account's folder and stamps the three.
        ASSERT_EQ(geraLote(), QStringList());
        const QStringList feitos = QDir(destino_).entryList(QDir::Files);
        ASSERT_EQ(feitos.size(), 1) << feitos.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER WHERE NUMERO_LOTE_BOLETO_BANCARIO = 1")),
                  QStringList{QStringLiteral("3")});
        confereContas();

        ASSERT_NO_FATAL_FAILURE(respondeEBaixa(p, QDir(destino_).filePath(feitos[0])));
    }
}

// The three printed boletos of bank 341 sent in the library's CNAB 400 remittance, with the
// account's and the customer's data; the same road from the bank's answer on.
TEST_F(PercursoBoletoTest, Banco341DaRemessaDaBibliotecaAteABaixaPeloRetorno) {
    const PercursoBanco& p = kPercurso341;
    recomeca();
    contaCobranca(p);
    for (int parcela = 1; parcela <= 3; ++parcela) {
        boletoImpresso(p, parcela);
    }
    TgbCobranca cob;
    cob.NomeArquivo = QDir(destino_).filePath(QStringLiteral("itau.rem"));
    ASSERT_TRUE(QDir().mkpath(destino_));
    cob.LayoutArquivo = laCNAB400;
    cob.DataArquivo = data_hora(relogio().date());
    for (const QString& l : linhas(QStringLiteral(
             "SELECT R.NUMERO_DOCUMENTO_BOLETO, R.EMISSAO, R.VENCIMENTO, R.VALOR, P.NOME, P.CNPJ_CPF, P.ENDERECO, "
             "P.NUMERO_ENDERECO, P.BAIRRO, P.CEP, C.NOME, C.ESTADO FROM MOV_CONTAS_RECEBER R "
             "JOIN CAD_PESSOA P ON P.CADASTRO = R.CLIENTE JOIN CAD_CIDADE C ON C.CADASTRO = P.CIDADE "
             "ORDER BY R.NUMERO_DOCUMENTO_BOLETO"))) {
        QStringList c = l.split(QLatin1Char('|'));
        ASSERT_EQ(c.size(), 12) << l.toStdString();
        TgbTitulo t;
        t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("341"));
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
        t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
        t.Cedente.CodigoCedente = QStringLiteral("12345");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("6");
        t.Cedente.TipoInscricao = tiPessoaJuridica;
        t.Cedente.NumeroCPFCGC = QStringLiteral("11222333000181");
        t.Cedente.Nome = QStringLiteral("LOJA MODELO");
        t.Carteira = QStringLiteral("109");
        t.NossoNumero = p.nosso_numero(c[0].toInt());
        t.NumeroDocumento = c[0];
        t.SeuNumero = c[0];
        t.DataDocumento = data_hora(QDate::fromString(c[1], Qt::ISODate));
        t.DataVencimento = data_hora(QDate::fromString(c[2], Qt::ISODate));
        t.ValorDocumento = moeda(c[3].toDouble());
        t.Sacado.Nome = c[4];
        t.Sacado.TipoInscricao = tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = c[5].remove(QLatin1Char('.')).remove(QLatin1Char('-'));
        t.Sacado.Endereco.Rua = c[6];
        t.Sacado.Endereco.Numero = c[7];
        t.Sacado.Endereco.Bairro = c[8];
        t.Sacado.Endereco.CEP = c[9].remove(QLatin1Char('.')).remove(QLatin1Char('-'));
        t.Sacado.Endereco.Cidade = c[10];
        t.Sacado.Endereco.Estado = c[11];
        cob.Titulos.AdicionaCopia(t);
    }
    ASSERT_EQ(cob.Titulos.Count(), 3);
    ASSERT_TRUE(cob.GeraArquivoRemessa());
    ASSERT_NO_FATAL_FAILURE(respondeEBaixa(p, cob.NomeArquivo));
}

}  // namespace
}  // namespace zx::test
