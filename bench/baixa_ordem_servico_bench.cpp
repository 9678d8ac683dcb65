// The workshop closing window over an order of 300 items with 300 employee lines: from its
// creation until it shows the order ready for the closing (target: 300 ms), and "Gravar" with
// the freight and every employee line changed, mirrors and audit included, until the window has
// closed (target: 1 s). The window and database are the tests' (current-schema template,
// company 1, its administrator). Wall and process time of 7 runs after a warm-up: median, min,
// max.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/clientdataset.h"
#include "service_orders/baixa_ordem_servico.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_baixa.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableView>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The environment also opens up the helpers for rights and for reading rows, which main needs. One
// order is stored once and then opened, changed and saved eight times, so each round works on what
// the round before it stored. Opening and saving are timed separately, with the edits between them
// outside both spans. After the last round the database, the row counts and the closing of the
// windows are checked before any figure is printed.
struct AmbienteBaixaBench : bench::AmbienteJanela {
    using zx::test::JanelaTest::direitos;
    using zx::test::JanelaTest::linhas;
};

// Used for the inserts and for the checks, but the order's total of 3000 is written out in its
// insert and stands for 300 items of 10.
constexpr int kItensBaixaBench = 300;
constexpr int kRodadasBaixaBench = 7;

// The order number is set before the window is created, and 1 is the order main inserts. Events
// are processed before returning, so the work queued by showing the window counts as part of the
// opening.
std::unique_ptr<QDialog> abreBaixaBench() {
    zx::numero_documento = 1;
    auto j = zx::criaTela(QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa"));
    j->show();
    QApplication::processEvents();
    return j;
}

// Returns -1 when the grid is not found, which the check can tell from a grid with 0 rows.
int linhasGradeBench(QDialog& j) {
    auto* g = j.findChild<QTableView*>(QStringLiteral("dbordem_servico"));
    return g ? g->model()->rowCount() : -1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    AmbienteBaixaBench amb;
    amb.prepara();
    zx::registra_tela_baixa_ordem_servico();
    // The rights are given under the name of the order window, not under that of the closing
    // window opened here.
    amb.direitos(QStringLiteral("frmmov_ordem_servico_oficina_mecanica"), true, true, true);
    amb.executa(
        "UPDATE CAD_EMPRESA SET USA_NF_ORDEM_SERVICO = '1', USA_TELA_FUNCION_ORDEM_SERVICO = '1' "
        "WHERE CADASTRO = 1");
    // This one person serves as the order's customer and attendant and as the employee on each
    // line.
    amb.executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FUNCIONARIO, FUN_EMPRESA) "
        "VALUES (5001, 'CLIENTE E MECANICO', '2', '2', 1)");
    amb.executa(
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, PRECO_VENDA) "
        "VALUES (1, 7001, 'PECA DE BANCADA', 'UN', 'Revenda', 10)");
    // The order is inserted already "Fechada", with totals that match the items added next.
    amb.executa(
        "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, EMISSAO, "
        "EMISSAO_CRIPTOGRAFADO, "
        "PRIORIDADE, CLIENTE, ATENDENTE, STATUS, UTILIZAR_PRECO_PROMOCAO, "
        "TIPO_ORDEM_SERVICO_MECANICA, "
        "TOTAL_PRODUTO, TOTAL_SERVICO, TOTAL_ORDEM_SERVICO, NUMERO_ORDEM_SERVICO_ORIGINAL, "
        "VERSAO_ORDEM_SERVICO, DAV_IMPRESSO, DATA_FECHAMENTO) VALUES (1, 1, 'REVISAO COMPLETA', "
        "CURRENT_DATE, 'X', 'Normal', 5001, 5001, 'Fechada', '1', 'Normal', 3000, 0, 3000, 1, 1, "
        "'1', "
        "CURRENT_DATE)");
    // Each pass adds an item and its one employee line, tied by ITEM = SEQ = I. The lines end at
    // 09:00, an hour that no round writes, so the first save already changes each of them.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " +
        std::to_string(kItensBaixaBench) +
        ") DO BEGIN "
        "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
        "UNIDADE_PRODUTO, QUANTIDADE, VALOR_ORIGINAL, PERCENTUAL_DESCONTO, VALOR, TOTAL, "
        "TOTAL_PRODUTO, "
        "TOTAL_SERVICO, DATA_INCLUSAO, HORA_INCLUSAO, ITEM_CANCELADO, HORAS) VALUES (1, 1, :I, "
        "7001, "
        "'PECA DE BANCADA', 'UN', 1, 10, 0, 10, 10, 10, 0, CURRENT_DATE, '08:00:00', 'Não', "
        "'01:00'); "
        "INSERT INTO MOV_IT_ORDEM_SERVICO_FUNCIO (EMPRESA, NUMERO, ITEM, SEQ, FUNCIONARIO, DATA, "
        "HORA_INICIAL, HORA_FINAL, TOTAL_HORAS) VALUES (1, 1, :I, :I, 5001, CURRENT_DATE, '08:00', "
        "'09:00', '01:00'); "
        "I = I + 1; END END");

    std::vector<double> aberturaParede, aberturaCpu, gravacaoParede, gravacaoCpu;
    int linhas = -1;
    int linhasFuncionarios = -1;
    bool fechou = true;
    // Runs from 0 to 7 inclusive: one warm-up and seven measured rounds.
    for (int rodada = 0; rodada <= kRodadasBaixaBench; ++rodada) {
        const double p0 = bench::Parede(), c0 = bench::CpuProcesso();
        auto j = abreBaixaBench();
        const double p1 = bench::Parede(), c1 = bench::CpuProcesso();
        // Read before any edit, so it shows the grid as it opened. Each round overwrites it, and
        // the check after the loop sees the last round's value.
        linhas = linhasGradeBench(*j);
        // The cast gives access to the window's datasets, so the registered screen has to be a
        // BaixaOrdemServico.
        auto* baixa = dynamic_cast<zx::ordem_servico::BaixaOrdemServico*>(j.get());
        zx::db::ClientDataSet& cab = baixa->cdsordem_servico();
        cab.edit();
        // The freight goes from 5 in round 0 to 12 in round 7, so the header differs from the
        // stored one at each save.
        cab.fieldByName("VALOR_FRETE").setValue(zx::db::Value(5.0 + rodada));
        cab.post();
        zx::db::ClientDataSet& funcionarios = *baixa->cdsit_ordem_servico_funcionario();
        linhasFuncionarios = funcionarios.recordCount();
        // Gives 10:00 in round 0 up to 17:00 in round 7. Two rounds in a row never share an hour;
        // with a fixed one, later saves would have no employee line to change.
        const QString hora = QStringLiteral("%1:00").arg(10 + rodada % 8);
        for (funcionarios.first(); !funcionarios.eof(); funcionarios.next()) {
            funcionarios.edit();
            funcionarios.fieldByName("HORA_FINAL").setAsString(hora);
            funcionarios.post();
        }
        auto* gravar = j->findChild<QPushButton*>(QStringLiteral("btngravar"));
        // click() does not move the focus as a mouse press does, so the button takes it first,
        // before the clock starts.
        gravar->setFocus();
        const double p2 = bench::Parede(), c2 = bench::CpuProcesso();
        gravar->click();
        // Kept inside the timed span, so that work queued by the save is counted too.
        QApplication::processEvents();
        const double p3 = bench::Parede(), c3 = bench::CpuProcesso();
        // Once one round leaves its window visible, this stays false to the end.
        fechou = fechou && !j->isVisible();
        // Destroys the window along with the datasets that cab and funcionarios refer to, so
        // neither may be used after this.
        j.reset();
        if (rodada == 0) {
            // Only the times are dropped; the warm-up's save stays in the database.
            continue;  // warm-up
        }
        aberturaParede.push_back((p1 - p0) * 1000);
        aberturaCpu.push_back((c1 - c0) * 1000);
        gravacaoParede.push_back((p3 - p2) * 1000);
        gravacaoCpu.push_back((c3 - c2) * 1000);
    }
    // What the last save stored: every line's new end, the freight and the items' mirrors.
    const QString ultima = QStringLiteral("%1:00").arg(10 + kRodadasBaixaBench % 8);
    // Round 7 wrote 17:00, so the first count looks for that hour. The mirror rows are counted
    // over the whole table.
    const QStringList gravado = amb.linhas(
        QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM MOV_IT_ORDEM_SERVICO_FUNCIO WHERE HORA_FINAL = '%1'), "
            "(SELECT VALOR_FRETE FROM MOV_ORDEM_SERVICO WHERE NUMERO = 1), "
            "(SELECT COUNT(*) FROM MOV_IT_DAV_ESPELHO) FROM RDB$DATABASE")
            .arg(ultima));
    // The rows read are already held in gravado, so the environment can go before the checks.
    amb.encerra();
    // The first arg() fills both %1 places, so the expected text is 300|12|300. The last 300 means
    // one mirror row per item even after eight saves. With no row read, value(0) is an empty
    // string and the check fails.
    if (gravado.value(0) !=
        QStringLiteral("%1|%2|%1").arg(kItensBaixaBench).arg(5 + kRodadasBaixaBench)) {
        std::fprintf(stderr, "the saves stored %s\n", gravado.value(0).toStdString().c_str());
        return 1;
    }
    // The empty row the closing starts on follows the stored items.
    if (linhas != kItensBaixaBench + 1 || linhasFuncionarios != kItensBaixaBench || !fechou) {
        // Reached unless the grid had 301 rows, the employee dataset had 300 and each save closed
        // its window.
        std::fprintf(stderr, "the window showed %d grid rows and %d employee lines%s\n", linhas,
                     linhasFuncionarios, fechou ? "" : ", and a save left it open");
        return 1;
    }
    // The targets are only printed beside the figures; a slow run does not change the exit code.
    std::printf("Opening 300 items and 300 employee lines, wall (ms): %s (target 300)\n",
                bench::Texto(aberturaParede, "%.1f").c_str());
    std::printf("Opening 300 items and 300 employee lines, process (ms): %s\n",
                bench::Texto(aberturaCpu, "%.1f").c_str());
    std::printf("Saving with 300 employee lines changed, wall (ms): %s (target 1000)\n",
                bench::Texto(gravacaoParede, "%.1f").c_str());
    std::printf("Saving with 300 employee lines changed, process (ms): %s\n",
                bench::Texto(gravacaoCpu, "%.1f").c_str());
    return 0;
}
