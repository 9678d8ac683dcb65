// The e-invoice management window over 200,000 authorised invoices: from pressing F9 until
// the grid shows the first 30 rows of the "Autorizadas" list (target: 100 ms). The window and
// database are the tests' (current-schema template, company 1, its administrator). Wall and
// process time, median of 7 runs after a warm-up.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "troca_filtro.h"
#include "sales/gerenciar_nfe.h"
#include "ambiente_janela.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QDialog>
#include <QRadioButton>
#include <QTableView>

#include <cstdio>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_vendas();
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, EMAIL) VALUES (1, '1', '1', '1', 'CLIENTE', 'c@exemplo.com.br')");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200000) DO BEGIN "
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, EMISSAO, CLIENTE, NOME_CLIENTE, STATUS, "
        "TOTAL_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, NOTA_FISCAL_IMPRESSA, NUMERO_LOTE_NFE, IDENTIFICACAO_ARQUIVO_XML_NFE) "
        "VALUES (1, 1, :I, 'NF', '2024-03-15', 1, 'CLIENTE', 'NFE Autorizada', 100, '2', '2', :I / 50, "
        "'3524031122233300018155001' || LPAD(:I, 19, '0') || '-nfe.xml'); "
        "I = I + 1; END END");
    bench::TrocaFiltro medida;
    {
        modelo_documento_fiscal = QStringLiteral("NFe");
        auto j = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_gerenciar_nfe"));
        j->show();
        QApplication::processEvents();
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbnota_fiscal_venda"));
        // Back to the (empty) generated list, then F9.
        medida = bench::mede_troca_filtro(grade, Qt::Key_F7, Qt::Key_F9);
    }
    amb.encerra();
    if (medida.linhas != 30) {
        std::fprintf(stderr, "the list shows %d rows (expected its first packet of 30)\n", medida.linhas);
        return 1;
    }
    std::printf("Autorizadas over 200,000 invoices, first 30 rows, wall (ms): %s\n", bench::Texto(medida.parede, "%.1f").c_str());
    std::printf("Autorizadas over 200,000 invoices, first 30 rows, process (ms): %s\n", bench::Texto(medida.cpu, "%.1f").c_str());
    return 0;
}
