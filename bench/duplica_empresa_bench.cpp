// Company 1 copied into a new company by the support window's "2.1" entry, its catalogue
// tables holding 50,000 rows (100 users with rights on 300 screens, charts of accounts, cost
// centres, operation natures, payment forms, title situations, legislation), from the click to
// the success message (target 5 s). The database is the tests' (current-schema template,
// company 1, its administrator). Each run adds one company; wall and process time of 5 runs,
// and every run's copy counted.
#include "admin/registro_admin.h"
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "registrations/registro_cadastros.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace duplica_empresa_bench {

// The total over all the tables below together, not the rows of each one.
constexpr int kLinhas = 50'000;
constexpr int kRodadas = 5;
// The same list serves to fill company 1 up to the total and to check each copy, so a table added
// here changes both. Each one must have an EMPRESA column, which the count filters on.
const char* const kTabelas[] = {
    "CAD_USUARIO_SISTEMA",   "CAD_PRIVILEGIO_ACESSO",      "CAD_UNIDADE_MEDIDA_PRODUTO",
    "CAD_PLANO_CONTAS",      "CAD_INSTRUCAO_COBRANCA",     "CAD_CENTRO_CUSTO",
    "CAD_FORMA_PAGAMENTO",   "CAD_SITUACAO_TITULO",        "CAD_NATUREZA_OPERACAO",
    "CAD_REGISTRO_TELA_FAVORITO", "CAD_LEGISLACAO",
};

// Returns the first column of the first row, or -1 when the query yields no row. A plain COUNT(*)
// always yields one, so an empty table gives 0.
long long conta(bench::AmbienteJanela& a, const std::string& sql) {
    db::Statement st(a.banco(), sql);
    st.execute();
    return st.next() ? st.field(0).asInt64() : -1;
}

long long linhas_empresa(bench::AmbienteJanela& a, int empresa) {
    long long total = 0;
    for (const char* t : kTabelas) {
        total += conta(a, std::string("SELECT COUNT(*) FROM ") + t + " WHERE EMPRESA = " + std::to_string(empresa));
    }
    return total;
}

// A block inserting `n` rows numbered from 1 into company 1 with the given values.
void semeia(bench::AmbienteJanela& a, int n, const std::string& insercao) {
    a.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(n) +
              ") DO BEGIN " + insercao + "; I = I + 1; END END");
}

// Order matters: the access rights are derived from the users, and the charts of accounts come
// last because their number depends on all the rows before them.
void cadastro(bench::AmbienteJanela& a) {
    // Numbered 101 to 200, which lets the next statement pick these users by CADASTRO > 100 and
    // leave out the lower numbers.
    semeia(a, 100,
           "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, CADASTRO_PRECO_CUSTO_PRODUTO) "
           "VALUES (1, 100 + :I, 'USUARIO ' || :I, 'U' || :I, '1')");
    // The cross join gives each of the 100 users one row per screen: 30,000 rows when the screen
    // table holds at least 300.
    a.executa(
        "INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA, PERMITE_CONSULTAR, "
        "PERMITE_GRAVAR, PERMITE_EXCLUIR) SELECT 1, U.CADASTRO, T.CADASTRO, 'Sim', 'Sim', 'Não' "
        "FROM CAD_USUARIO_SISTEMA U CROSS JOIN (SELECT FIRST 300 CADASTRO FROM CAD_TELA_SISTEMA ORDER BY CADASTRO) T "
        "WHERE U.EMPRESA = 1 AND U.CADASTRO > 100");
    semeia(a, 2'000,
           "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TRIBUTO_ICMS) "
           "VALUES (1, LPAD(:I, 6, '0'), 'NATUREZA D''OPERAÇÃO ' || :I, '000')");
    semeia(a, 1'000, "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :I, 'CENTRO ' || :I)");
    semeia(a, 500, "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :I, 'FORMA ' || :I)");
    semeia(a, 500, "INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :I, 'SITUACAO ' || :I)");
    semeia(a, 500,
           "INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, TIPO_LANCAMENTO, DESCRICAO) "
           "VALUES (1, :I, 'Entrada', 'LEI ' || :I)");
    // The charts of accounts fill up to the 50,000.
    const long long resto = kLinhas - linhas_empresa(a, 1);
    semeia(a, static_cast<int>(resto),
           "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TOTAL) "
           "VALUES (1, '3.' || LPAD(:I, 6, '0'), 'CONTA ' || :I, :I * 1.5)");
}

}  // namespace duplica_empresa_bench

int main(int argc, char** argv) {
    using namespace duplica_empresa_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela a;
    a.prepara();
    const double p0 = bench::Parede();
    cadastro(a);
    const long long origem = linhas_empresa(a, 1);
    std::printf("Seeding company 1 with %lld catalogue rows: %.1f s\n", origem, bench::Parede() - p0);
    // Both groups of windows are registered before criaTela looks one up by name.
    registra_telas_cadastros();
    registra_telas_admin();
    std::unique_ptr<QDialog> janela = criaTela(QStringLiteral("frmsuporte"));
    QAction* entrada = janela ? janela->findChild<QAction*>(QStringLiteral("N21DuplicarocadastrodaEmpresa11")) : nullptr;
    // A disabled QAction ignores trigger(), so without this test the runs would time a click that
    // does nothing.
    if (!entrada || !entrada->isEnabled()) {
        std::fprintf(stderr, "the support window's entry 2.1 is not there\n");
        return 1;
    }

    std::vector<double> par, cpu;
    int falhas = 0;
    for (int r = 0; r < kRodadas; ++r) {
        // One answer for each of the two messages a run is expected to show. Both lists are set
        // afresh each time, so the check below sees this run's messages alone.
        test::messages().answers = {true, true};
        test::messages().shown.clear();
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        entrada->trigger();
        par.push_back(bench::Parede() - p);
        cpu.push_back(bench::CpuProcesso() - c);
        // Relies on each copy taking the next free number after company 1: run 0 creates company 2
        // and run 4 creates company 6. A template with more companies would need another start.
        const int nova = 2 + r;
        // Counted after both clocks are read, so these queries stay out of the times.
        const long long copiadas = linhas_empresa(a, nova);
        // The size is compared first, so shown[1] is read only when a second message exists.
        const bool sucesso = test::messages().shown.size() == 2 &&
                             test::messages().shown[1].text.startsWith(QStringLiteral("Cadastro da Empresa"));
        // A failed run is reported and counted but its times stay in the series, and the remaining
        // runs still go ahead.
        if (copiadas != origem || !sucesso) {
            std::fprintf(stderr, "run %d: company %d got %lld rows of %lld%s\n", r + 1, nova, copiadas, origem,
                         sucesso ? "" : ", and no success message");
            ++falhas;
        }
    }
    // The window goes before the environment it was opened in is shut down.
    janela.reset();
    a.encerra();
    std::printf("Copy of company 1 with %lld catalogue rows into a new company, target 5 s\n", origem);
    std::printf("  wall s:    %s\n", bench::Texto(par, "%.4f").c_str());
    std::printf("  process s: %s\n", bench::Texto(cpu, "%.4f").c_str());
    return falhas ? 1 : 0;
}
