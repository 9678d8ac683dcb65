// A maintenance-contract run over 5,000 contract customers (target: 5 s): "Filtrar" builds
// one title per customer and "Gravar" stores the run, the 5,000 titles with their audit rows and
// the readjusted monthly values (10 %) in one transaction. The printing and e-mail questions
// that follow are answered "Não". The window and database are the tests' (current-schema
// template, company 1, its administrator). Wall and process time of each run after the first.
#include "ambiente_receber.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/receivables/telas_receber.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>

#include <cstdio>
#include <cstdlib>

using namespace zx;

namespace {

struct AmbienteContrato : bench::AmbienteReceber {
    using zx::test::ContasReceberTest::referenciasTitulo;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    AmbienteContrato amb;
    amb.prepara();
    amb.referenciasTitulo();
    pausa_final_barra_progresso = 0;
    // Customers (first argument, default 5,000) and runs (second, default 6).
    const int clientes = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 6;
    amb.executa("EXECUTE BLOCK AS\nDECLARE I INTEGER = 0;\nDECLARE N INTEGER = " + std::to_string(clientes) + R"sql(;
BEGIN
  WHILE (I < N) DO
  BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, TRA_ENVIAR_COMUNICADO_NFE,
      CLI_NAO_COBRAR_JUROS_MENSAL, CLI_13_SALARIO_MANUTENCAO, CLI_CONTRATO_MANUTENCAO, CLI_DIA_CONTRATO_MANUTENCAO,
      CLI_VALOR_CONTRATO_MANUTENCAO, REAJUSTE_CONTRATO_MANUTENCAO, CLI_MES_INICIAL_MENSALIDADE,
      CLI_ANO_INICIAL_MENSALIDADE)
    VALUES (1000 + :I, 'CLIENTE ' || :I, '2', '1', '1', '1', '1', '2', 1 + MOD(:I, 28), 99.99,
      IIF(MOD(:I, 2) = 0, '2', '1'), 'Janeiro', 2024);
    I = I + 1;
  END
END)sql");
    std::vector<double> parede, cpu;
    for (int run = 0; run < rodadas; ++run) {
        numero_documento = 0;  // as the menu opens it: a new run
        auto j = criaTela(QStringLiteral("frmmov_contrato_manutencao"));
        j->show();
        QApplication::processEvents();
        zx::test::Driver d(j.get());
        d.digita(QStringLiteral("edtvendedor"), QStringLiteral("20"));
        d.digita(QStringLiteral("edtemissao"), QStringLiteral("20062024"));
        d.digita(QStringLiteral("edtpercentual_reajuste"), QStringLiteral("10"));
        d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01010101001"));
        zx::test::messages().answers.clear();  // every question after the save: "Não"
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        d.clica(QStringLiteral("btnfiltrar"));
        QApplication::processEvents();
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        zx::test::messages().shown.clear();
        j.reset();
    }
    int titulos = 0;
    {
        db::Statement st(amb.banco(), "SELECT COUNT(*) FROM MOV_CONTAS_RECEBER WHERE CAIXA = 'CM'");
        st.execute();
        titulos = st.next() ? st.field(0).asInteger() : 0;
    }
    amb.encerra();
    if (titulos != clientes * rodadas) {
        std::fprintf(stderr, "the runs did not bill every customer: %d titles\n", titulos);
        return 1;
    }
    std::printf("contract run over %d customers, wall (ms): %s\n", clientes, bench::Texto(parede, "%.1f").c_str());
    std::printf("contract run over %d customers, process (ms): %s\n", clientes, bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
