// The supplier NF-e import of the purchase invoice window: a document of 990 lines, each
// matched by the supplier's own code, imported into a new invoice (target 3 s). The window and
// database are the tests' (current-schema template, company 1, its administrator, the purchase
// tests' supplier and entry nature). Wall and process time, median of 5 runs after a warm-up.
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/message_driver.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/importacao_nfe_compra.h"
#include "purchasing/nfe_fornecedor_exemplo.h"
#include "purchasing/umov_nota_fiscal_compra.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

using namespace zx;

namespace {

struct AmbienteImportacao : test::NotaCompraTest {
    void TestBody() override {}
    void prepara() { SetUp(); }
    void encerra() { TearDown(); }
    using test::JanelaTest::executa;
    using test::NotaCompraTest::empresa;
};

// No one to answer: every message is kept, every question answered "Não".
struct MensagensGuardadas : ui::MessageDriver {
    bool present(const ui::MessageRequest& r) override {
        ultima = r.text;
        return false;
    }
    QString ultima;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    AmbienteImportacao amb;
    amb.prepara();
    auto* mensagens = new MensagensGuardadas;
    ui::setMessageDriver(std::unique_ptr<ui::MessageDriver>(mensagens));
    pausa_final_barra_progresso = 0;
    QTemporaryDir servidor;
    diretorio_servidor = servidor.path();
    const auto executa = [&](const std::string& sql) { amb.executa(sql); };
    test::prepara_importacao_nfe_fornecedor(executa);
    test::emitente_nfe_fornecedor(executa, "2");
    // The supplier's file stays for the next run.
    amb.empresa(test::kEmpresaImportacaoNFe + std::string(", APAGA_XML_IMPORT_NOTA_COMPRA = '1'"));
    // Products 1000 to 1989, each the supplier's code P1 to P990.
    amb.executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 990) DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
        "UNIDADE_PRODUTO, CONTROLA_ESTOQUE, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO) "
        "VALUES (1, 999 + :I, '1', '1', 'PRODUTO ' || :I, 'UN', '2', 0, 0, 0); "
        "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) "
        "VALUES (1, 999 + :I, 1, 40, 'P' || :I); I = I + 1; END END");
    QTemporaryDir entrada;
    const QString arquivo = test::grava_nfe_fornecedor(entrada.path(), test::nfe_fornecedor_autorizada(990), "nota.xml");

    numero_documento = 0;
    Tfrmmov_nota_fiscal_compra j;
    j.show();
    QApplication::setActiveWindow(&j);
    QApplication::processEvents();
    std::vector<double> parede, cpu;
    for (int run = 0; run < 6; ++run) {
        j.btnlimparClick();
        QApplication::processEvents();
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        const bool ok = importa_xml_nfe(j, arquivo);
        QApplication::processEvents();
        const int linhas = j.nota().cdsit_nota_fiscal_compra.recordCount();
        if (!ok || linhas != 990) {
            std::fprintf(stderr, "import gave %d lines (expected 990): %s\n", linhas, qPrintable(mensagens->ultima));
            return 1;
        }
        if (run > 0) {
            parede.push_back(bench::Parede() - p);
            cpu.push_back(bench::CpuProcesso() - c);
        }
    }
    j.hide();
    std::printf("NF-e of 990 lines imported (target 3 s), wall (s): %s\n", bench::Texto(parede).c_str());
    std::printf("NF-e of 990 lines imported (target 3 s), process (s): %s\n", bench::Texto(cpu).c_str());
    amb.encerra();
    return 0;
}
