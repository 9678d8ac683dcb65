/*
 * Prepares a till, its server and a card responder for one sale, runs zx_venda_caixa on them as a
 * child process, and reads back what the run left. The test process and the child share the
 * databases, the printer simulator and the TEF folders, so a killed child leaves its state there
 * for the next run and for the checks. A test writes an invoice with nota, queues a card answer if
 * it needs one, calls executa_programa, which blocks until the child ends, and then queries the
 * rows, the printer journal and the responder.
 */
#include "app/pos/venda_caixa_teste.h"
#include "app/pos/ambiente_ponto_falha.h"

#include "common/configuracao_inicial.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "support/processos_teste.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QProcessEnvironment>

#include <signal.h>

namespace zx::test {

// The base fixture comes first because the simulator and the till connection used below belong to
// it. A failed ASSERT_TRUE returns at once, so responder_ is then not created. Tests also call
// TearDown and SetUp by hand between sales, so each step has to work more than once on the same
// fixture object.
void VendaCaixaTest::SetUp() {
    ImpressoraFiscalTest::SetUp();
    ASSERT_TRUE(pastas_tef_.isValid());
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
    simulador().configura(
        QJsonObject{{QStringLiteral("aliquotas"),
                     QJsonArray{QStringLiteral("T1800"), QStringLiteral("S0500")}}});
    // The program's own copy of the printer layer works the simulator; this one only reads it.
    ecf::descarrega_impressora_fiscal();
    // "req" and "resp" go both into the till's row and to the responder, and the two must agree or
    // no answer is found. "trabalho" and "programa" reach the child as options. mkpath succeeds
    // when the folder already exists, as it does on a repeated SetUp.
    for (const char* p : {"trabalho", "req", "resp", "programa/picture/ecf"}) {
        QDir().mkpath(pastas_tef_.filePath(QString::fromLatin1(p)));
    }
    // The point-of-sale windows load their backgrounds from the program's folder.
    QImage figura(8, 8, QImage::Format_RGB32);
    // QImage leaves its pixels uninitialised when built from a size, so they are set before
    // saving.
    figura.fill(Qt::gray);
    for (const char* f :
         {"fnd_forma_pagto.JPG", "fnd_pagto_cartao.JPG", "fnd_selecao_cartao.JPG",
          "fnd_pagto_dinheiro.JPG", "fnd_cliente.JPG", "fnd_desconto.JPG", "fnd_acrescimo.JPG"}) {
        figura.save(
            pastas_tef_.filePath(QStringLiteral("programa/picture/ecf/") + QLatin1String(f)),
            "JPG");
    }
    // The numbers tie these rows together: payment form 6 is the one CAD_EMPRESA names for credit
    // cards, and account 5 is the CONTA of the till row written next. Changing one means changing
    // the other.
    for (const char* s : {
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA, VEN_COMISSAO) "
             "VALUES (23, 'VICTOR VENDEDOR', '2', 1, 2)",
             "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) "
             "VALUES (1, 'VENDA A CONSUMIDOR', '2') MATCHING (CADASTRO)",
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_INATIVO, "
             "OPERADORA_CARTAO) VALUES (30, 'CIELO SA', '2', '1', 'Cielo')",
             "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
             "VALUES (1, 1, 'DINHEIRO', '1')",
             "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
             "VALUES (1, 4, 'CARTAO CREDITO', '1')",
             "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, "
             "'CARTAO CREDITO')",
             "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'CAIXA SETE')",
             "UPDATE CAD_EMPRESA SET PLANO_CONTAS_CF_VENDA_A_VISTA = '1.1.01', "
             "PLANO_CONTAS_CF_VENDA_A_PRAZO = '1.1.02', CENTRO_CUSTO_CUPOM_FISCAL = 3, "
             "INSTRUCAO_COBRANCA_ECF = 4, SITUACAO_TITULO = 1, FORMA_PAGAMENTO_DINHEIRO = 1, "
             "FORMA_PAGAMENTO_CHEQUE_CLIENTE = 2, FORMA_PAGAMENTO_CARTAO_CREDITO = 6, "
             "TIPO_TEF = 'TEF Discado' WHERE CADASTRO = 1",
         }) {
        executaCaixa(s);
    }
    {
        // CADASTRO 7 is the till that coupons show as "007". The folders are bound as parameters
        // because their temporary paths differ from run to run.
        db::Statement st(dm_frente_caixa->Firebird,
                         "UPDATE OR INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA, "
                         "UTILIZA_TEF, UTILIZA_TEF_CIELO, DIRETORIO_REQUISICAO_TEF, "
                         "DIRETORIO_RESPOSTA_TEF) VALUES (1, 7, 5, '2', 2, :REQ, :RESP) "
                         "MATCHING (EMPRESA, CADASTRO)");
        st.param("REQ") = pastas_tef_.filePath(QStringLiteral("req"));
        st.param("RESP") = pastas_tef_.filePath(QStringLiteral("resp"));
        st.execute();
    }
    // Products go to both databases, under the same numbers. nota uses the line number as the
    // product number, so an invoice may have at most ten lines unless this range grows.
    for (int p = 1; p <= 10; ++p) {
        const std::string produto =
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, " +
            std::to_string(p) + ", '000')";
        executaCaixa(produto);
        executa(produto);
    }
    executa(
        "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (23, 'VICTOR VENDEDOR') "
        "MATCHING (CADASTRO)");
    executa(
        "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) "
        "VALUES (1, 'VENDA A CONSUMIDOR', '2') MATCHING (CADASTRO)");
    executa(
        "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) "
        "VALUES ('2D', 'CUPOM FISCAL', '1')");
    // Created after the folders exist, and anew on each SetUp, so a sale's transactions are
    // counted apart from those of the sale before it.
    responder_ = std::make_unique<ResponderTef>(QStringLiteral("Cielo"),
                                                pastas_tef_.filePath(QStringLiteral("req")),
                                                pastas_tef_.filePath(QStringLiteral("resp")));
}

// The responder goes before the base fixture is taken down. pastas_tef_ and execucoes_ are kept,
// so the TEF clock goes on advancing across repeated SetUps in one test.
void VendaCaixaTest::TearDown() {
    responder_.reset();
    ImpressoraFiscalTest::TearDown();
}

// The total is the line value times the number of lines: 3 lines at 12.5 store "37.50", and each
// line stores "12.50". QString::number writes a decimal point whatever the locale, as SQL needs.
void VendaCaixaTest::nota(int numero, int itens, double valor) {
    const QString n = QString::number(numero);
    executa(
        QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                       "COMUNICADO_ENVIO_NFE_POR_EMAIL, CLIENTE, NOME_CLIENTE, STATUS, "
                       "NOTA_FISCAL_ENTRADA, VENDEDOR, TOTAL_NOTA) VALUES (1, 1, %1, 'NF', '1', 1, "
                       "'VENDA A CONSUMIDOR', 'Pendente', '1', 23, %2)")
            .arg(n, QString::number(valor * itens, 'f', 2))
            .toStdString());
    for (int i = 1; i <= itens; ++i) {
        executa(QStringLiteral(
                    "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                    "PRODUTO, DESCRICAO_PRODUTO, QUANTIDADE, VALOR, TOTAL, ALIQUOTA_ICMS, "
                    "TRIBUTO_ICMS, UNIDADE_PRODUTO) VALUES (1, 1, %1, %2, %2, 'PRODUTO %2', 1, "
                    "%3, %3, 18, '000', 'UN')")
                    .arg(n, QString::number(i), QString::number(valor, 'f', 2))
                    .toStdString());
    }
}

// Must be called before executa_programa, which does not return until the sale is over.
void VendaCaixaTest::aprova_cartao() {
    // No amount of its own: the manager approves what was asked.
    responder_->acrescenta(
        QStringLiteral("CRT"),
        QJsonObject{{QStringLiteral("tipo"), QStringLiteral("aprovada")},
                    {QStringLiteral("linhas"),
                     QJsonArray{QStringLiteral("VIA CLIENTE"), QStringLiteral("CARTAO CREDITO")}}});
}

// cartao has no effect when numero is 0. The clock counter rises on every call, so the first run
// starts at 00:10:00 and the second at 00:20:00. If the program does not start, the result keeps
// its defaults: morto false and codigo -1.
ExecucaoVenda VendaCaixaTest::executa_programa(int numero, bool cartao, const QString& ponto) {
    const db::ConnectionParams& dados = dm->Firebird.params();
    // Each run's TEF clock ten minutes after the last one's start (a run's pauses add up to
    // well under that): its request numbers, the time of day, never meet an earlier run's
    // within the 144 runs of a day.
    const QDateTime relogio =
        QDateTime(QDate(2026, 1, 5), QTime(0, 0)).addSecs(600LL * ++execucoes_);
    // The child reads the first five by position, then options in name and value pairs, then the
    // command, so this order matters.
    QStringList args{QString::fromStdString(dados.database),
                     QString::fromStdString(dm->Historico_Sistema.params().database),
                     QString::fromStdString(dm_frente_caixa->Firebird.params().database),
                     QString::fromStdString(dados.user),
                     QString::fromStdString(dados.password),
                     QStringLiteral("--ini"),
                     caminho_arquivo_ini(),
                     QStringLiteral("--programa"),
                     pastas_tef_.filePath(QStringLiteral("programa")),
                     QStringLiteral("--tef"),
                     pastas_tef_.filePath(QStringLiteral("trabalho")),
                     QStringLiteral("--tef-livro"),
                     responder_->arquivo_livro(),
                     QStringLiteral("--tef-requisicao"),
                     pastas_tef_.filePath(QStringLiteral("req/INTPOS.001")),
                     QStringLiteral("--relogio-tef"),
                     relogio.toString(Qt::ISODate)};
    if (numero == 0) {
        args << QStringLiteral("inicia");
    } else {
        // Series 1 is the one nota writes.
        args << QStringLiteral("venda") << QStringLiteral("1") << QString::number(numero);
        if (cartao) {
            args << QStringLiteral("cartao");
        }
    }
    QProcess p;
    p.setProcessEnvironment(ambiente_ponto_falha(ponto));
    // The program is looked for beside the test's own executable.
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zx_venda_caixa"), args);
    ExecucaoVenda r;
    if (!aguardaInicio(p)) {
        ADD_FAILURE() << p.errorString().toStdString();
        return r;
    }
    // ADD_FAILURE does not leave the function, so the output gathered so far still reaches the
    // caller.
    if (!aguardaFim(p)) {
        ADD_FAILURE() << "zx_venda_caixa still running";
        encerra(p);
    }
    // On Unix, QProcess gives the signal number as the exit code of a crashed process. A
    // segmentation fault therefore leaves morto false and codigo -1, and is not mistaken for the
    // expected kill.
    r.morto = p.exitStatus() == QProcess::CrashExit && p.exitCode() == SIGKILL;
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.saida = QString::fromUtf8(p.readAllStandardOutput());
    r.erros = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Bit 64 of st1 is masked out: 64 still counts as taken, 66 leaves 2 and does not. A journal line
// without st1 or st2 reads as 0 and passes, but one without retorno is not counted.
int VendaCaixaTest::chamadas_ecf(const QStringList& trechos) const {
    int n = 0;
    for (const QJsonObject& c : simulador().diario()) {
        const QString f = c.value(QStringLiteral("funcao")).toString();
        // Answered 1 with status bytes that refuse nothing but paper near its end.
        const bool executada = c.value(QStringLiteral("retorno")).toInt() == 1 &&
                               (c.value(QStringLiteral("st1")).toInt() & ~64) == 0 &&
                               c.value(QStringLiteral("st2")).toInt() == 0 &&
                               !c.contains(QStringLiteral("falha_injetada"));
        // The break counts a journal line once even when its function matches several fragments.
        for (const QString& t : trechos) {
            if (f.contains(t) && executada) {
                ++n;
                break;
            }
        }
    }
    return n;
}

QJsonObject VendaCaixaTest::memoria_fiscal() const {
    return simulador().estado();
}

QStringList VendaCaixaTest::restos_caixa() {
    QStringList r;
    for (const char* t :
         {"MOV_CUPOM_FISCAL", "MOV_IT_CUPOM_FISCAL", "MOV_CUPOM_FISCAL_CONDICAO_PAGTO",
          "MOV_CONTAS_RECEBER", "MOV_IT_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO",
          "MOV_CUPOM_FISCAL_ANDAMENTO"}) {
        // A query that returns no row gives an empty string, which differs from "0", so the table
        // is listed rather than passed as empty.
        const QString n =
            linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).value(0);
        if (n != QLatin1String("0")) {
            r << QLatin1String(t) + QLatin1Char(':') + n;
        }
    }
    return r;
}

// A title with no payments has a NULL sum, which COALESCE turns into 0; otherwise the comparison
// would be NULL and the title would be skipped. Both sides are cast to two decimals so that
// rounding noise does not count. A title of 37.50 with 37.50 paid must have balance 0.00, or it is
// listed as CAIXA/NUMERO/PARCELA.
QStringList VendaCaixaTest::saldos_divergentes() {
    return linhas(QStringLiteral(
        "SELECT R.CAIXA || '/' || R.NUMERO || '/' || R.PARCELA FROM MOV_CONTAS_RECEBER R WHERE "
        "CAST(R.SALDO AS NUMERIC(15,2)) <> CAST(R.VALOR - COALESCE((SELECT SUM(I.VALOR_PAGO) "
        "FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = R.EMPRESA AND I.CAIXA = R.CAIXA AND "
        "I.DOCUMENTO = R.DOCUMENTO AND I.CLIENTE = R.CLIENTE AND I.NUMERO = R.NUMERO AND "
        "I.SERIE = R.SERIE AND I.PARCELA = R.PARCELA), 0) AS NUMERIC(15,2))"));
}

}  // namespace zx::test
