// The till's price check over 200,000 products with 400,000 barcodes: a barcode typed into the
// product field and Enter, until the description and price show (target 50 ms). The window and
// database are the tests' (current-schema template, company 1, its administrator); the till
// data module reads the same database. Wall and process time, median of the runs after a
// warm-up.
#include "ambiente_janela.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/transaction.h"
#include "pos/ucons_produto_preco.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    // Product i has the barcodes 789 followed by i in ten digits and 790 followed by the same.
    // Loaded in blocks of 5,000 products, each committed on its own, over the schema's own
    // indexes and triggers: one block of all 600,000 rows never came to an end.
    const double carga = bench::Parede();
    constexpr int kProdutos = 200000;
    constexpr int kLote = 5000;
    for (int de = 1; de <= kProdutos; de += kLote) {
        const int ate = de + kLote - 1;
        db::Transaction lote(amb.banco());
        amb.banco().executeImmediate("EXECUTE BLOCK AS DECLARE I INTEGER = " + std::to_string(de) +
                                         "; BEGIN WHILE (I <= " + std::to_string(ate) +
                                         ") DO BEGIN "
                                         "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
                                         "PRECO_VENDA) VALUES (1, :I, "
                                         "'PRODUTO ' || :I, :I / 100.0); "
                                         "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, "
                                         "PRODUTO, SEQ, CODIGO_BARRA) VALUES "
                                         "(1, :I, 1, '789' || LPAD(:I, 10, '0')); "
                                         "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, "
                                         "PRODUTO, SEQ, CODIGO_BARRA) VALUES "
                                         "(1, :I, 2, '790' || LPAD(:I, 10, '0')); "
                                         "I = I + 1; END END",
                                     &lote);
        lote.commit();
    }
    std::printf("load of %d products and %d barcodes: %.1f s\n", kProdutos, 2 * kProdutos,
                bench::Parede() - carga);
    amb.executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Simples' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    origem_dados = QStringLiteral("Servidor");
    // The window's background picture beside the program; without it the window stops at its
    // message and no lookup is ever measured.
    QTemporaryDir programa;
    diretorio_programa = programa.path();
    QDir(programa.path()).mkpath(QStringLiteral("picture/ecf"));
    QImage fundo(8, 8, QImage::Format_RGB32);
    fundo.fill(Qt::gray);
    fundo.save(programa.filePath(QStringLiteral("picture/ecf/fnd_consulta_preco.JPG")), "PNG");
    Tdm_frente_caixa caixa;
    caixa.Firebird.setParams(amb.banco().params());
    caixa.Firebird.connect();
    dm_frente_caixa = &caixa;

    bool certo = true;
    std::vector<double> parede, cpu;
    codigo_retorno = 1;
    Tfrmcons_produto_preco j;
    j.show();
    QApplication::processEvents();
    test::Driver d(&j);
    for (int run = 0; run < 21; ++run) {
        const int produto = 1 + (run * 9973) % 200000;
        const QString barra = QStringLiteral("790%1").arg(produto, 10, 10, QLatin1Char('0'));
        const double p = bench::Parede();
        const double t = bench::CpuProcesso();
        d.digita(QStringLiteral("edtproduto"), barra);
        d.tecla(Qt::Key_Return);
        QApplication::processEvents();
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - t) * 1000);
        }
        certo = certo && d.texto(QStringLiteral("edtdescricao_produto")) ==
                             QStringLiteral("PRODUTO %1").arg(produto);
    }
    std::printf("price check, barcode typed to price shown, wall (ms): %s\n",
                bench::Texto(parede, "%.1f").c_str());
    std::printf("price check, barcode typed to price shown, process (ms): %s\n",
                bench::Texto(cpu, "%.1f").c_str());
    j.hide();
    dm_frente_caixa = nullptr;
    caixa.Firebird.disconnect();
    amb.encerra();
    std::printf("%s\n", certo ? "all products found" : "A PRODUCT WAS NOT FOUND");
    return certo ? 0 : 1;
}
