// The service-order lookup over 1,000,000 orders of 2,000 customers: the window opened and its
// first page (the 19 highest numbers) shown, target 50 ms; and Up from the first of them (the
// orders below, read backwards). The orders are written once into a copy of the current-schema
// template kept in the bench data folder (made again when the template changes); each run works
// on a fresh copy of it through the program's own data module, company 1, its administrator.
// Wall and process time, median of 10 runs after a warm-up.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/connection.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/database_fixture.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace zx;

namespace {

const int kOrdensBench = 1000000;

// The filled database: made once per template, by a writer that leaves the name only when done.
QString base_preenchida() {
    const QString modelo = test::pastaModelo() + QStringLiteral("/DADOS.FDB");
    QDir().mkpath(QStringLiteral(ZX_BENCH_DATA_DIR));
    const QString arquivo = QStringLiteral(ZX_BENCH_DATA_DIR "/consulta_ordem_servico_%1.fdb")
                                .arg(QFileInfo(modelo).lastModified().toSecsSinceEpoch());
    if (QFile::exists(arquivo)) {
        return arquivo;
    }
    // A fill of an older template is of no more use.
    for (const QString& velho :
         QDir(QStringLiteral(ZX_BENCH_DATA_DIR))
             .entryList({QStringLiteral("consulta_ordem_servico_*.fdb")}, QDir::Files)) {
        QFile::remove(QStringLiteral(ZX_BENCH_DATA_DIR "/") + velho);
    }
    const QString tmp = arquivo + QStringLiteral(".tmp");
    QFile::remove(tmp);
    if (!QFile::copy(modelo, tmp)) {
        std::fprintf(stderr, "template not found: %s\n", modelo.toUtf8().constData());
        std::exit(1);
    }
    QFile(tmp).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const double p = bench::Parede();
    {
        db::Connection c(test::paramsFor(tmp.toStdString()));
        c.connect();
        c.execute(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_INATIVO) VALUES (:I, "
            "'CLIENTE ' || :I, '2', '1'); "
            "I = I + 1; END END");
        // One in ten a replaced version, which the lookup never lists.
        c.execute("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " +
                  std::to_string(kOrdensBench) +
                  ") DO BEGIN "
                  "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, EMISSAO, "
                  "EMISSAO_CRIPTOGRAFADO, "
                  "PREVISAO_ENTREGA, PRIORIDADE, CLIENTE, ATENDENTE, STATUS, FORMA_COBRANCA, "
                  "UTILIZAR_PRECO_PROMOCAO) "
                  "VALUES (1, :I, 'SERVICO ' || :I, DATEADD(MOD(:I, 3000) DAY TO DATE "
                  "'2018-01-01'), 'X', "
                  "DATE '2026-01-01', 'Normal', MOD(:I, 2000) + 1, 1, "
                  "DECODE(MOD(:I, 10), 0, 'Alterada', 1, 'Fechada', 2, 'Faturada', 3, 'Cancelada', "
                  "'Aberta'), "
                  "'Faturado', '1'); "
                  "I = I + 1; END END");
        c.disconnect();
    }
    std::printf("filled %d orders in %.1f s\n", kOrdensBench, bench::Parede() - p);
    QFile::rename(tmp, arquivo);
    return arquivo;
}

}  // namespace

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    db::initFirebirdRoot();
    const QString base = base_preenchida();
    const std::filesystem::path pasta = std::filesystem::path(test::tempDir());
    const std::string dados = (pasta / "DADOS.FDB").string();
    const std::string historico = (pasta / "HISTORICO_SISTEMA.FDB").string();
    std::filesystem::copy_file(base.toStdString(), dados,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(
        (test::pastaModelo() + QStringLiteral("/HISTORICO_SISTEMA.FDB")).toStdString(), historico,
        std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(
        dados, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::permissions(
        historico, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    test::conectaComoAdministrador(test::paramsFor(dados), test::paramsFor(historico));
    registra_telas_ordem_servico();

    std::vector<double> parede, cpu, acima;
    bool certo = true;
    for (int run = 0; run < 11; ++run) {
        texto_retorno.clear();
        filtro_relatorio.clear();
        const double p = bench::Parede();
        const double t = bench::CpuProcesso();
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmcons_ordem_servico"));
        j->show();
        QApplication::processEvents();
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
        const int linhas = grade->model()->rowCount();
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - t) * 1000);
        }
        // 19 numbers down to 999,979, without the replaced ones (every tenth).
        certo = certo && linhas == 19 && grade->model()->index(18, 0).data().toInt() == 999999 &&
                grade->model()->index(0, 0).data().toInt() == 999979;
        // Up from the first row: the orders below it, read backwards.
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(0, 0));
        const double a = bench::Parede();
        QTest::keyClick(grade, Qt::Key_Up);
        if (run > 0) {
            acima.push_back((bench::Parede() - a) * 1000);
        }
        certo = certo && grade->model()->rowCount() == 30;
        j.reset();
    }
    std::printf("service-order lookup, first page of 1,000,000 orders, wall (ms): %s\n",
                bench::Texto(parede, "%.1f").c_str());
    std::printf("service-order lookup, first page of 1,000,000 orders, process (ms): %s\n",
                bench::Texto(cpu, "%.1f").c_str());
    std::printf("service-order lookup, up from the first row, wall (ms): %s\n",
                bench::Texto(acima, "%.1f").c_str());
    delete dm;
    dm = nullptr;
    if (!certo) {
        std::fprintf(stderr,
                     "the first page did not show the 19 highest orders, or Up no page of 30\n");
        return 1;
    }
    return 0;
}
