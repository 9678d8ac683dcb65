/*
 * Starts copies of the test program as workstations that save and bill invoices in one database,
 * and gathers their times and refusals. The parent hands each child the databases, the number of
 * invoices and its own number through environment variables, waits until all have reported ready,
 * then releases them with a line on their standard input. Children answer in lines beginning with
 * CARGA, and a failed save makes their exit code non-zero. An invoice goes through two rounds,
 * prepare and save, then prepare the billing and save again, linked by the global
 * numero_documento. The preparing and saving steps also serve tests that run in a single process.
 */
#include "sales/numeracao_carga_teste.h"

#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/log_erro.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/ufuncoes_nfe.h"
#include "support/processos_teste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace zx::test {
namespace {

using Valores = std::vector<std::pair<const char*, db::Value>>;

// The file a connection names, without the server's part.
QString arquivoBanco(db::Connection& c) {
    // Cuts at the first colon, so host:/dados/a.fdb gives /dados/a.fdb and a colon later in the
    // path survives. Without a colon, npos + 1 wraps to 0 and the whole name is kept.
    const std::string& nome = c.params().database;
    return QString::fromStdString(testServer() ? nome.substr(nome.find(':') + 1) : nome);
}

void linha(NotaFiscalVenda& nf, int produto, double quantidade) {
    db::ClientDataSet& it = nf.cdsit_nota_venda_produto;
    it.append();
    // The aggregate is NULL while the invoice has no lines, which makes the first SEQ 1; later
    // lines take one more than its value.
    const db::Value seq = it.aggregateByName("SEQUENCIA").value();
    for (auto [c, v] : Valores{{"EMPRESA", 1}, {"SERIE", 1},
                               {"NUMERO", nf.cdsnota_fiscal_venda.fieldByName("NUMERO").value()},
                               {"SEQ", seq.isNull() ? 1 : seq.asInteger() + 1}, {"DESCRICAO_PRODUTO", "ITEM"},
                               {"PRODUTO", produto}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", quantidade},
                               {"VALOR", 10.0}, {"ALIQUOTA_ICMS", 18.0}}) {
        it.fieldByName(c).setValue(v);
    }
    it.post();
}

// One line per save on the standard output, read by the parent.
void relata(const char* o_que, const QString& texto) {
    std::printf("CARGA %s %s\n", o_que, texto.toUtf8().constData());
    // Output to a pipe is held in a buffer. Unflushed, the ready line would not reach the parent,
    // which waits for it while the child waits to be released.
    std::fflush(stdout);
}

// A refusal names the engine's own text only in the error log: the parent shows it beside the message.
QString com_log(const QString& recusa) {
    QFile log(caminho_log_erro());
    if (!log.open(QIODevice::ReadOnly)) {
        return recusa;
    }
    const QByteArray texto = log.readAll();
    // Keeps the last 2000 bytes, where the newest entries of an appended log stand, and joins its
    // lines with bars so that the excerpt stays on one line.
    return recusa + QStringLiteral("\n  error log: ") + QString::fromLatin1(texto.right(2000)).replace(QLatin1Char('\n'), QLatin1String(" | "));
}

}  // namespace

// Returns an empty text when the save went through, otherwise the reason. Messages left from
// earlier steps are taken out first and the error flag is cleared, because the same form object is
// used for many saves.
QString grava_como_botao(NotaFiscalVenda& nf) {
    mensagens();
    nf.erro_gravacao = false;
    ui::Janela::executa([&] { nf.grava_nota_fiscal_venda(); });
    const QStringList m = mensagens();
    // Either sign is enough for a refusal: the flag without a message gets a substitute text, so
    // that it is not taken for success.
    if (nf.erro_gravacao || !m.isEmpty()) {
        return m.isEmpty() ? QStringLiteral("refused without a message") : m.join(QStringLiteral(" / "));
    }
    return {};
}

void prepara_nota_carga(NotaFiscalVenda& nf, int filho, int i) {
    nf.abre(0, 0);
    nf.estado_registro_nota = 1;
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    n.append();
    // The number set here is for filling the record; after the save, callers go by
    // numero_documento.
    for (auto [c, v] : Valores{{"EMPRESA", 1}, {"SERIE", 1}, {"NUMERO", nf.obtem_proximo_numero_nota_fiscal_venda()},
                               {"TIPO_NOTA", "NF"}, {"COMUNICADO_ENVIO_NFE_POR_EMAIL", "1"}, {"STATUS", "Pendente"},
                               {"FINALIDADE_EMISSAO_NFE", "Normal"}, {"CLIENTE", 1}, {"ESTADO_CLIENTE", "SP"},
                               {"NOTA_VENDA_CONSUMIDOR_FINAL", "1"}}) {
        n.fieldByName(c).setValue(v);
    }
    n.post();
    const int linhas = 2 + i % 2;
    for (int k = 0; k < linhas; ++k) {
        // Products are consecutive and wrap round within 1 to kProdutos, with quantities 1, 2, 3.
        // Child 0 on turn 0 takes 1 of product 1 and 2 of product 2. Neighbouring children overlap
        // on the same turn, so their billings compete for the same stock rows.
        linha(nf, (filho + i + k) % NumeracaoCargaTest::kProdutos + 1, 1 + k);
    }
}

void prepara_faturamento(NotaFiscalVenda& nf, int numero) {
    nf.abre(1, numero);
    // 0 goes with an invoice that already exists, against 1 for a new one. Saving is left to the
    // caller.
    nf.estado_registro_nota = 0;
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    n.edit();
    n.fieldByName("STATUS").setValue(QStringLiteral("Faturada"));
    n.post();
}

namespace {

// A paper invoice of two or three lines, saved under the next number, then billed.
bool gravaNota(NotaFiscalVenda& nf, int filho, int i) {
    prepara_nota_carga(nf, filho, i);
    // Started after the invoice is prepared: the time covers the save alone.
    QElapsedTimer t;
    t.start();
    const QString recusa = grava_como_botao(nf);
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    if (!recusa.isEmpty()) {
        relata("falha", QStringLiteral("save of invoice %1: ").arg(i) + com_log(recusa));
        // Stops before billing, since numero_documento would not name this invoice.
        return false;
    }
    // Reported for successful saves only, so the parent's count of times equals the number of
    // invoices saved.
    relata("gravacao", QString::number(ms, 'f', 3));
    // Billing moves the stock of its lines (the invoice's status trigger).
    prepara_faturamento(nf, numero_documento);
    const QString recusaFaturamento = grava_como_botao(nf);
    if (!recusaFaturamento.isEmpty()) {
        relata("falha", QStringLiteral("billing of invoice %1: ").arg(numero_documento) + com_log(recusaFaturamento));
        return false;
    }
    return true;
}

}  // namespace

void NumeracaoCargaTest::SetUp() {
    NotaVendaTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    // Billing lowers the stock only if the operation and the product both control it, and the load
    // test compares the stock at the end with kEstoqueInicial.
    executa("UPDATE CAD_NATUREZA_OPERACAO SET TIPO_CONTROLE_ESTOQUE = 'Saída' WHERE EMPRESA = 1 AND CADASTRO = '5102'");
    executa("UPDATE CAD_PRODUTO SET CONTROLA_ESTOQUE = '2', ESTOQUE = " + std::to_string(kEstoqueInicial) +
            " WHERE EMPRESA = 1 AND CADASTRO <= " + std::to_string(kProdutos));
    executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
    // The children attach the audit database too: it must exist before they start.
    linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA"));
    // Children use connections of their own and see committed data only; an open transaction here
    // would also keep its changed rows locked against them.
    if (banco().inTransaction()) {
        banco().defaultTransaction().commit();
    }
    if (historico().inTransaction()) {
        historico().defaultTransaction().commit();
    }
}

ResultadoCarga NumeracaoCargaTest::executaCarga(int processos, int notas) {
    ResultadoCarga r;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("ZX_TEST_FILES"));
    ambiente.insert(QStringLiteral("ZX_CARGA_DADOS"), arquivoBanco(banco()));
    ambiente.insert(QStringLiteral("ZX_CARGA_HISTORICO"), arquivoBanco(historico()));
    ambiente.insert(QStringLiteral("ZX_CARGA_NOTAS"), QString::number(notas));
    std::vector<std::unique_ptr<QProcess>> filhos;
    for (int i = 0; i < processos; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = ambiente;
        e.insert(QStringLiteral("ZX_CARGA_FILHO"), QString::number(i));
        p->setProcessEnvironment(e);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        // The same executable, limited to the one test that acts as a workstation.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=NumeracaoCargaFilho.*")});
        filhos.push_back(std::move(p));
    }
    // Every child attached and ready before any saves, so that they all save together.
    for (auto& p : filhos) {
        if (!aguardaInicio(*p) || !aguardaLinha(*p)) {
            r.falhas << QStringLiteral("a child did not get ready: ") + QString::fromUtf8(p->readAll()) +
                            QString::fromUtf8(p->readAllStandardError());
        }
    }
    // Started once the children are ready, so start-up and login stay out of the total time.
    QElapsedTimer parede;
    parede.start();
    for (auto& p : filhos) {
        // Written now: nothing runs this process's event loop while it waits for the children.
        p->write("vai\n");
        p->waitForBytesWritten(kEsperaProcessoMs);
        p->closeWriteChannel();
    }
    for (auto& p : filhos) {
        const bool terminou = aguardaFim(*p);
        const QString saida = QString::fromUtf8(p->readAllStandardOutput());
        for (const QString& l : saida.split(QLatin1Char('\n'))) {
            if (l.startsWith(QLatin1String("CARGA gravacao "))) {
                // Field 2, counted from 0 between spaces: "CARGA gravacao 12.345" yields 12.345.
                r.gravacoes_ms.push_back(l.section(QLatin1Char(' '), 2).toDouble());
            }
        }
        // Refusals are not parsed one by one: they make the child's test fail, and the non-zero
        // exit code brings its whole output into falhas. A child that did not finish in time is
        // shown as -1 and then ended.
        if (!terminou || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            r.falhas << QStringLiteral("child ended with %1:\n").arg(terminou ? p->exitCode() : -1) + saida +
                            QString::fromUtf8(p->readAllStandardError());
            if (!terminou) {
                encerra(*p);
            }
        }
    }
    r.parede_s = static_cast<double>(parede.nsecsElapsed()) / 1e9;
    return r;
}

void executa_filho_carga() {
    const QString dados = qEnvironmentVariable("ZX_CARGA_DADOS");
    // In an ordinary run of the suite the variable is absent and the test is skipped.
    if (dados.isEmpty()) {
        GTEST_SKIP() << "started by the load test only";
    }
    const int filho = qEnvironmentVariableIntValue("ZX_CARGA_FILHO");
    const int notas = qEnvironmentVariableIntValue("ZX_CARGA_NOTAS");
    // Declared before the form so that it is destroyed after it: nf works on the connection that
    // belongs to dm.
    struct Solta {
        ~Solta() {
            delete dm;
            dm = nullptr;
        }
    } solta;
    // A workstation as the login leaves it.
    conectaComoAdministrador(paramsFor(dados.toStdString()),
                             paramsFor(qEnvironmentVariable("ZX_CARGA_HISTORICO").toStdString()));
    registra_regras_nfe();
    ui::Janela::defineTratadorErros(trata_erro_aplicacao);
    mensagens();
    NotaFiscalVenda nf(dm->Firebird);
    // Sent only when the connection and the form are ready; the read below then blocks until the
    // parent releases all children.
    relata("pronto", {});
    std::string vai;
    std::getline(std::cin, vai);
    int falhas = 0;
    for (int i = 0; i < notas; ++i) {
        // A refusal does not end the loop, so the remaining invoices still add to the load and all
        // failures are reported.
        if (!gravaNota(nf, filho, i)) {
            ++falhas;
        }
    }
    EXPECT_EQ(falhas, 0);
}

}  // namespace zx::test
