// A renegotiation picking and saving 500 late titles of one customer (target: 2 s): "Filtrar"
// opens the title selection, where every title is marked, and lists them with their interest;
// "Gravar" consumes them and the payment condition writes three instalments in the same
// transaction. The term question that follows is answered "Não" and the print options closed.
// The window and database are the tests' (current-schema template, company 1, its
// administrator). Wall and process time of each run after the first; between runs the
// renegotiation is deleted, which gives the titles back.
#include "ambiente_receber.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTableView>

#include <cstdio>
#include <cstdlib>

using namespace zx;

namespace {

struct AmbienteRenegociacao : bench::AmbienteReceber {
    using zx::test::ContasReceberTest::referenciasTitulo;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    AmbienteRenegociacao amb;
    amb.prepara();
    amb.referenciasTitulo();
    pausa_final_barra_progresso = 0;
    // Titles (first argument, default 500) and runs (second, default 6).
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 500;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 6;
    amb.executa("EXECUTE BLOCK AS\nDECLARE I INTEGER = 0;\nDECLARE N INTEGER = " + std::to_string(titulos) + R"sql(;
BEGIN
  WHILE (I < N) DO
  BEGIN
    INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA,
      EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, ENTRADA, A_VISTA)
    VALUES (1, 'NF', 'NF', 12, 1 + :I, 1 + :I, '1', 1, DATE '2024-03-01', DATE '2024-06-19' - MOD(:I, 90),
      10 + MOD(:I, 7), 10 + MOD(:I, 7), 10 + MOD(:I, 7), 'NOTA FISCAL', '1', '1');
    I = I + 1;
  END
END)sql");
    std::vector<double> parede, cpu;
    int consumidos = 0;
    for (int run = 0; run < rodadas; ++run) {
        numero_documento = 0;  // as the menu opens it: a new renegotiation
        auto j = criaTela(QStringLiteral("frmmov_renegociacao_titulo_cliente"));
        j->show();
        QApplication::processEvents();
        zx::test::Driver d(j.get());
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
        d.digita(QStringLiteral("edtemissao"), QStringLiteral("20062024"));
        d.digita(QStringLiteral("edtvendedor"), QStringLiteral("20"));
        d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01.01.01.01.001"));
        d.foca(QStringLiteral("edtobservacao"));
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        zx::test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                             {[](zx::test::Driver& s) {
                                 auto* g = s.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
                                 auto* marca = s.janela()->findChild<QAction*>(QStringLiteral("mniselecionar_titulo"));
                                 for (int linha = 0; linha < g->model()->rowCount(); ++linha) {
                                     g->setCurrentIndex(g->model()->index(linha, 0));
                                     marca->trigger();
                                 }
                                 s.clica(QStringLiteral("btnselecionar"));
                             }});
        // "Renegociar?" Yes; every question after it "Não".
        zx::test::messages().answers = {true};
        zx::test::comJanelas(
            [&] {
                d.foca(QStringLiteral("btngravar"));
                d.tecla(Qt::Key_F10);
            },
            {[](zx::test::Driver& cp) {
                cp.tecla(Qt::Key_F11);
                cp.digita(QStringLiteral("edtvencimento_a_prazo"), QStringLiteral("20/07/2024"));
                cp.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("3"));
                cp.clica(QStringLiteral("btngerar"));
                cp.clica(QStringLiteral("btngravar"));
            }});
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        zx::test::messages().shown.clear();
        j.reset();
        {
            db::Statement st(amb.banco(), "SELECT COUNT(*) FROM MOV_CONTAS_RECEBER WHERE NUMERO_RENEGOCIACAO_TITULO "
                                          "IS NOT NULL");
            st.execute();
            consumidos = st.next() ? st.field(0).asInteger() : 0;
        }
        if (consumidos != titulos) {
            break;
        }
        amb.executa("DELETE FROM MOV_RENEGOCIACAO_TITULO");
    }
    amb.encerra();
    if (consumidos != titulos) {
        std::fprintf(stderr, "the renegotiation did not consume every title: %d of %d\n", consumidos, titulos);
        return 1;
    }
    std::printf("renegotiation of %d titles, wall (ms): %s\n", titulos, bench::Texto(parede, "%.1f").c_str());
    std::printf("renegotiation of %d titles, process (ms): %s\n", titulos, bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
