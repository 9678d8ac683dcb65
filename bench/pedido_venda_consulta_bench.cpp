// The sales-order lookup over 1,000,000 orders of 2,000 customers: the window opened and its
// first page shown (target 50 ms), with every status, restricted to one customer (as the
// importer opens it), and the approved orders read from the latest down. The window and database
// are the tests' (current-schema template, company 1, its administrator). Wall and process time,
// median of 10 runs after a warm-up.
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "ambiente_janela.h"
#include "medidas.h"
#include "sales/importacao_nota.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QRadioButton>
#include <QTableView>

#include <cstdio>
#include <functional>
#include <string>

using namespace zx;

namespace {

// Opens the lookup and shows its first page; the rows shown.
int abre(std::unique_ptr<QDialog>& j, const std::function<void(QDialog&)>& depois = {}) {
    j = criaTela(QStringLiteral("frmcons_pedido_venda"));
    j->show();
    if (depois) {
        depois(*j);
    }
    QApplication::processEvents();
    return j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model()->rowCount();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_importacao_nota();
    amb.executa("UPDATE CAD_EMPRESA SET FILTRO_CONS_PEDIDO_VENDA = 'Todos' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, FANTASIA) VALUES (:I, '1', '1', '1', 'CLIENTE ' || :I, 'LOJA ' || :I); "
        "I = I + 1; END END");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000000) DO BEGIN "
        "INSERT INTO MOV_PEDIDO_VENDA (DAV_IMPRESSO, EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, CLIENTE, STATUS, EMISSAO, "
        "NOME_CONTATO, TOTAL_PEDIDO, NUMERO_ORDEM_COMPRA) VALUES ('1', 'X', 1, :I, MOD(:I, 2000) + 1, "
        "DECODE(MOD(:I, 5), 0, 'Aprovado', 1, 'Cancelado', 2, 'Faturado', 3, 'Orçamento', 'Pendente'), "
        "DATEADD(MOD(:I, 3000) DAY TO DATE '2018-01-01'), 'CONTATO', :I, 'OC' || :I); "
        "I = I + 1; END END");
    // The order generator stands on the last order, as the order window leaves it.
    consulta_proximo_codigo(amb.banco(), QStringLiteral("MOV_PEDIDO_VENDA"));
    amb.executa("SET GENERATOR " + nome_gerador_tabela(amb.banco(), QStringLiteral("MOV_PEDIDO_VENDA")).toStdString() +
                " TO 1000000");

    struct Caso {
        const char* rotulo;
        QString filtro;
        int cliente;
        int status;  // radio clicked after the opening (-1: none)
    };
    const Caso casos[] = {{"every status, from the first order", QString(), 0, -1},
                          {"one customer's orders (the importer's lookup)", QStringLiteral("CLIENTE"), 1234, -1},
                          {"approved, from the latest down", QString(), 0, 0}};
    bool certo = true;
    for (const Caso& c : casos) {
        std::vector<double> parede, cpu;
        for (int run = 0; run < 11; ++run) {
            filtro_relatorio = c.filtro;
            cliente_selecionado = c.cliente;
            texto_retorno.clear();
            std::unique_ptr<QDialog> j;
            const double p = bench::Parede();
            const double t = bench::CpuProcesso();
            const int linhas = abre(j, [&](QDialog& janela) {
                if (c.status >= 0) {
                    janela.findChild<QRadioButton*>(QStringLiteral("rgstatus_%1").arg(c.status))->click();
                }
            });
            if (run > 0) {
                parede.push_back((bench::Parede() - p) * 1000);
                cpu.push_back((bench::CpuProcesso() - t) * 1000);
            }
            certo = certo && linhas == 30;
            j.reset();
        }
        std::printf("%s, first page, wall (ms): %s\n", c.rotulo, bench::Texto(parede, "%.1f").c_str());
        std::printf("%s, first page, process (ms): %s\n", c.rotulo, bench::Texto(cpu, "%.1f").c_str());
    }
    filtro_relatorio.clear();
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr, "a first page did not show 30 orders\n");
        return 1;
    }
    return 0;
}
