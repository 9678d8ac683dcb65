// The marketplace price files of 50,000 listed products written by "Gerar Arq.TXT" of the
// marketplace price window (target 1 s per run). The window and database are the tests'
// (current-schema template, company 1); the list is filled once by "Filtrar", outside the
// measure. Wall and process time of 5 runs, each into a new pair of files.
#include "app/registro_telas.h"
#include "ambiente_janela.h"
#include "medidas.h"
#include "registrations/registro_cadastros.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace zx;

namespace {

// Seeds the database, drives the real window through its named controls and times the export click
// alone. The products and the output folder go in by SQL before the window is created, so the
// window finds both already stored. Each run checks the files it wrote after its clocks are read,
// and one failed check in any run withholds all the figures.
constexpr int kProdutos = 50000;

void produtos(bench::AmbienteJanela& amb, const QString& pasta) {
    amb.executa("UPDATE CAD_EMPRESA SET CNPJ_CPF = '12.345.678/0001-95', DIRETORIO_ARQUIVO_SITE = '" +
                pasta.toStdString() + "'");
    amb.executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 901, 'GRUPO')");
    amb.executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, "
                "INTEGRA_PRODUTOS_MARKETPLACE) VALUES (1, 901, 'SUBGRUPO', 901, '2')");
    // The remainders vary the prices: product 1 sells at 20.27 with promotion price 7.5, product 3
    // at 21.01 with promotion price 0, as does every third one.
    amb.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kProdutos) +
                ") DO BEGIN INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, PRECO_CUSTO, "
                "PRECO_VENDA, PRECO_PROMOCAO, SUBGRUPO_PRODUTO) VALUES (1, :I, 'PRODUTO ' || :I, 'UN', '1', "
                "10 + MOD(:I, 97) * 0.125, 19.9 + MOD(:I, 89) * 0.37, MOD(:I, 3) * 7.5, 901); I = I + 1; END END");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    QTemporaryDir pasta;
    bench::AmbienteJanela amb;
    amb.prepara();
    produtos(amb, pasta.path());
    registra_telas_cadastros();
    auto j = criaTela(QStringLiteral("frmmov_alteracao_preco_produto_site"));
    test::Driver d(j.get());
    d.clica(QStringLiteral("rbfiltro_subgrupo"));
    d.digita(QStringLiteral("edtfiltro"), QStringLiteral("901"));
    d.clica(QStringLiteral("btnfiltrar"));
    std::vector<double> parede, cpu;
    bool certo = true;
    for (int run = 0; run < 5; ++run) {
        // The folder itself goes too, so it is made again under the same path, the one stored in
        // the company row. Otherwise a run could be checked against the files of the run before.
        QDir(pasta.path()).removeRecursively();
        QDir().mkpath(pasta.path());
        test::messages().shown.clear();
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        d.clica(QStringLiteral("btnarquivo_texto"));
        parede.push_back(bench::Parede() - p);
        cpu.push_back(bench::CpuProcesso() - c);
        const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files);
        // The emptiness test must come before back(), which is undefined on an empty list.
        certo = certo && arquivos.size() == 2 && !test::messages().shown.empty() &&
                test::messages().shown.back().text.startsWith(QStringLiteral("Arquivo gerado com sucesso!"));
        for (const QString& a : arquivos) {
            QFile f(QDir(pasta.path()).filePath(a));
            // A file that cannot be opened counts as 0 lines and so fails the run.
            const qsizetype linhas = f.open(QIODevice::ReadOnly) ? f.readAll().count("\r\n") : 0;
            // The B2W file must hold three lines per product, 150,000 in all, and the other file
            // 50,000.
            certo = certo && linhas == (a.endsWith(QStringLiteral("B2W.csv")) ? 3 * kProdutos : kProdutos);
        }
    }
    j->reject();
    j.reset();
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr, "the marketplace files were not written whole\n");
        return 1;
    }
    std::printf("Marketplace files of %d products, wall (s): %s\n", kProdutos, bench::Texto(parede).c_str());
    std::printf("Marketplace files of %d products, process (s): %s\n", kProdutos, bench::Texto(cpu).c_str());
    return 0;
}
