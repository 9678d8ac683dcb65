// The accountant's export of a month of 5,000 authorised NF-e (stored XML of 21 items, about
// 18 KB each, in the server's NF-e folder), through the window: "Gerar" with the XML step only,
// from the selection to the copies and their ZIP read back (target 10 s). The database is the
// tests' (current-schema template, company 1, its administrator). Wall and process time of 5
// runs after a warm-up; each run's archive is checked to hold every file.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "platform/os/zip_archive.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace {

// Stores the notes as database rows and as XML files on disk, then drives the export window
// through its own controls and scripted answers to its messages. Rows and files are tied together
// by file name, and the window finds them through the server folder and the company's site folder,
// both temporary and set before it is created. Each run, the warm-up included, must leave an
// archive with the expected number of entries, or the program prints no timings and returns 1.
constexpr int kNotas = 5000;

// Gives 44 digits: 25 fixed ones, the number padded to 9 and again to 10, so 7 ends in
// 0000000070000000007 after the prefix. The SQL that fills the rows builds the same text with
// LPAD; change both together, or the rows will name files that do not exist.
QString chave(int n) {
    return QStringLiteral("4120031122233300018155001%1%2")
        .arg(n, 9, 10, QLatin1Char('0'))
        .arg(n, 10, 10, QLatin1Char('0'));
}

// Finds a control by object name and type, and gives null when either does not match. The dialog
// owns the result, and the callers below use it without a null test.
template <class T>
T* controle(QDialog& j, const char* nome) {
    return j.findChild<T*>(QString::fromLatin1(nome));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    // A closing pause of the progress window would otherwise be counted in the timed click.
    pausa_final_barra_progresso = 0;

    QTemporaryDir dados, site;
    diretorio_servidor = dados.path();
    {
        db::Statement st(
            amb.banco(),
            "UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = :SITE WHERE CADASTRO = 1");
        st.param("SITE") = site.path();
        st.execute();
        // The UPDATE goes straight to the table, so the company row already held by the data
        // module is read again to pick up the new folder.
        dm->qryempresa.refresh();
    }
    // MOD(I, 31) adds 0 to 30 days to 1 March, so every note falls inside the exported month: note
    // 30 on the 31st, note 31 on the 1st.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kNotas) +
        ") DO BEGIN "
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
        "COMUNICADO_ENVIO_NFE_POR_EMAIL, EMISSAO, STATUS, NUMERO_LOTE_NFE, "
        "IDENTIFICACAO_ARQUIVO_XML_NFE) VALUES (1, '1', :I, 'NF', '1', "
        "DATEADD(MOD(:I, 31) DAY TO DATE '2020-03-01'), 'NFE Autorizada', :I, "
        "'4120031122233300018155001' || LPAD(:I, 9, '0') || LPAD(:I, 10, '0') || '-nfe.xml'); "
        "I = I + 1; END END");
    QFile modelo(qEnvironmentVariable("ZX_SOURCE_DIR") +
                 QStringLiteral("/tests/fixtures/danfe/nfe_21_itens.xml"));
    if (!modelo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the NF-e fixture is missing (ZX_SOURCE_DIR?)\n");
        return 1;
    }
    const QByteArray xml = modelo.readAll();
    const QString origem = dados.path() + QStringLiteral("/NF-e/Empresa_001/202003/NFe");
    QDir().mkpath(origem);
    for (int i = 1; i <= kNotas; ++i) {
        QFile f(origem + QLatin1Char('/') + chave(i) + QStringLiteral("-nfe.xml"));
        // A short write counts as a failure too, so no truncated XML enters the measurement.
        if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size()) {
            std::fprintf(stderr, "cannot write the stored XML\n");
            return 1;
        }
    }

    relatorios_vendas::registra_telas_relatorios_vendas();
    std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmmov_exportacao_nfe"));
    j->show();
    QCoreApplication::processEvents();
    // The name carries the period typed into the window below; other dates there need another name
    // here.
    const QString zip =
        site.path() + QStringLiteral("/Empresa_001/NFe_01_03_2020_a_31_03_2020.zip");
    std::vector<double> par, cpu;
    bool certo = true;
    for (int run = 0; run < 6; ++run) {
        controle<QCheckBox>(*j, "cbfiltrar_emissao")->setChecked(true);
        controle<QLineEdit>(*j, "edtdata_inicial")->setText(QStringLiteral("01/03/2020"));
        controle<QLineEdit>(*j, "edtdata_final")->setText(QStringLiteral("31/03/2020"));
        // XML: yes; the summary's OK; PDFs: no; mail: no.
        test::messages().answers = {true, true, false, false};
        test::messages().shown.clear();
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        controle<QPushButton>(*j, "btngerar")->click();
        if (run > 0) {  // the first warms the caches
            par.push_back(bench::Parede() - p);
            cpu.push_back(bench::CpuProcesso() - c);
        }
        // Read after the clocks have stopped. The expected 5,001 entries are the 5,000 files plus
        // the month folder, and one bad run keeps certo false to the end.
        const auto entradas = os::zipEntries(zip);
        certo = certo && entradas && entradas->size() == kNotas + 1;
    }
    // The window goes before the environment whose database it works on is shut down.
    j.reset();
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr, "the archive does not hold the %d NF-e and their month folder\n",
                     kNotas);
        return 1;
    }
    std::printf("export of %d NF-e XML files (copies and ZIP), target 10 s\n", kNotas);
    std::printf("  wall s:    %s\n", bench::Texto(par, "%.3f").c_str());
    std::printf("  process s: %s\n", bench::Texto(cpu, "%.3f").c_str());
    return 0;
}
