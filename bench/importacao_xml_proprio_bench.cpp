// The support window's import of own NF-e files ("4.3 - Importar XML para Tela de Emissão de
// Notas Fiscais"): 1,000 authorised files of 20 lines each, written by the program's own writer
// and signed, listed and imported through the window into the tests' current-schema template
// (target 60 s). Three runs, each on fresh copies of the files into an empty invoice table; the
// wall and process times of the import (the question answered to the closing message) are
// printed with the machine's load.
#include "admin/importacao_xml_proprio_teste.h"
#include "admin/telas_admin.h"
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace zx;

namespace importacao_xml_bench {

// ZX_BENCH_ARQUIVOS gives a smaller folder for profiling.
const int kArquivos = qEnvironmentVariableIsSet("ZX_BENCH_ARQUIVOS")
                          ? qEnvironmentVariableIntValue("ZX_BENCH_ARQUIVOS")
                          : 1000;
// Also the number of products registered: the files' item codes run from 1 to this value, so each
// line finds a product.
constexpr int kItens = 20;

// The first three fields of Linux's /proc/loadavg: the load averages over 1, 5 and 15 minutes. If
// the file can't be read, the strings stay empty and the result is just the two spaces.
std::string carga() {
    std::ifstream f("/proc/loadavg");
    std::string a, b, c;
    f >> a >> b >> c;
    return a + " " + b + " " + c;
}

// The query must return a row with a number in its first column; COUNT(*) does so even for an
// empty table, so the result of next() isn't tested.
long long conta(bench::AmbienteJanela& a, const char* sql) {
    db::Statement st(a.banco(), sql);
    st.execute();
    st.next();
    const long long n = st.field(0).asInt64();
    st.close();
    return n;
}

}  // namespace importacao_xml_bench

int main(int argc, char** argv) {
    using namespace importacao_xml_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    QTemporaryDir dir;
    diretorio_servidor = dir.filePath(QStringLiteral("servidor"));
    QDir().mkpath(diretorio_servidor);
    a.executa("UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81' WHERE CADASTRO = 1");
    a.executa(
        "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, "
        "'5.102.01', "
        "'VENDA DE MERCADORIA')");
    // Lines found by their code, as most of a company's own invoices are.
    for (int p = 1; p <= kItens; ++p) {
        a.executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, CONTROLA_ESTOQUE) "
            "VALUES (1, " +
            std::to_string(p) + ", 'PRODUTO " + std::to_string(p) + "', 'UN', '1')");
    }
    carrega_dados_sessao();

    // Writing and signing the files is timed and reported apart from the import.
    const double t0 = bench::Parede();
    const QString modelos = dir.filePath(QStringLiteral("modelos"));
    {
        fiscal::teste::ComponenteTeste gerador;
        for (int i = 1; i <= kArquivos; ++i) {
            test::grava_xml_nfe(gerador, modelos + QStringLiteral("/%1.xml").arg(i), i,
                                [i](fiscal::TNFe& n) {
                                    // Fifty customer names shared by two CNPJs. As 50 is even, i
                                    // and i % 50 have the same parity, so a name keeps its CNPJ:
                                    // files 7 and 57 are both "CLIENTE 7" with the first one.
                                    n.dest.xNome = "CLIENTE " + std::to_string(i % 50);
                                    n.dest.CNPJouCPF = i % 2 ? "04252011000110" : "33000167000101";
                                    // Starts at 1 because the example document already has one
                                    // item; 19 more make the 20 expected.
                                    for (int k = 1; k < kItens; ++k) {
                                        fiscal::AdicionaItemExemplo(n);
                                    }
                                    for (std::size_t k = 0; k < n.det.Count(); ++k) {
                                        n.det[k].prod.cProd = std::to_string(k + 1);
                                    }
                                    // Has to follow the item changes, so that the totals cover the
                                    // 20 items.
                                    fiscal::AtualizaTotaisExemplo(n);
                                });
        }
    }
    std::printf("Writing %d signed files of %d lines: %.1f s\n", kArquivos, kItens,
                bench::Parede() - t0);

    // The window is created by name in each run, so it must be registered before the loop.
    admin::registra_tela_mov_nota_fiscal_venda_importar_xml_proprio();
    int falhas = 0;
    std::vector<double> parede, cpu;
    const int rodadas = qEnvironmentVariableIsSet("ZX_BENCH_ARQUIVOS") ? 1 : 3;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        // Each run starts with no invoices, so the counts below are those of that run alone.
        a.executa("DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO");
        a.executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        const QString lote = dir.filePath(QStringLiteral("lote"));
        // QFile::copy() doesn't overwrite, so the batch folder is emptied before it is filled
        // again. The signed models stay in their own folder and are only read.
        QDir(lote).removeRecursively();
        QDir(diretorio_servidor + QStringLiteral("/NF-e")).removeRecursively();
        QDir().mkpath(lote);
        for (const QString& nome : QDir(modelos).entryList(QDir::Files)) {
            QFile::copy(modelos + QLatin1Char('/') + nome, lote + QLatin1Char('/') + nome);
        }
        std::unique_ptr<QDialog> janela =
            criaTela(QStringLiteral("frmmov_nota_fiscal_venda_importar_xml_proprio"));
        janela->show();
        const QStringList lidos = test::escolhe_pasta_importacao(*janela, lote);
        // A wrong listing is counted as a failure but doesn't stop the run; the times and the
        // later checks are still produced.
        if (test::arquivos_listados(*janela).size() != kArquivos) {
            std::fprintf(stderr, "listed %lld files: %s\n",
                         static_cast<long long>(test::arquivos_listados(*janela).size()),
                         lidos.join(QStringLiteral(" / ")).toStdString().c_str());
            ++falhas;
        }
        // Choosing the folder and listing its files are over by now and stay out of the measured
        // time.
        const double p = bench::Parede(), c = bench::CpuProcesso();
        const QStringList mostradas = test::importa_todos(*janela);
        parede.push_back(bench::Parede() - p);
        cpu.push_back(bench::CpuProcesso() - c);
        const long long notas = conta(a, "SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA");
        const long long linhas = conta(a, "SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO");
        // With the default 1,000 files this asks for 1,000 invoices and 20,000 lines in the
        // database, the success message as the one and only message, and a list left empty. An
        // extra warning is therefore enough to fail the run.
        if (notas != kArquivos || linhas != static_cast<long long>(kArquivos) * kItens ||
            mostradas != QStringList{QStringLiteral(
                             "Atenção: Os arquivos selecionados foram importados com sucesso.")} ||
            !test::arquivos_listados(*janela).isEmpty()) {
            std::fprintf(stderr, "run %d: %lld invoices, %lld lines; messages: %s\n", rodada, notas,
                         linhas, mostradas.join(QStringLiteral(" / ")).toStdString().c_str());
            ++falhas;
        }
    }
    std::printf(
        "Import of %d own NF-e files (%d lines each) into sales invoices: wall %s s; process %s s; "
        "target 60 s; load %s\n",
        kArquivos, kItens, bench::Texto(parede, "%.1f").c_str(), bench::Texto(cpu, "%.1f").c_str(),
        carga().c_str());
    a.encerra();
    // The times are printed even after a failure; the exit code tells whether they can be relied
    // on.
    return falhas == 0 ? 0 : 1;
}
