// The access privilege report over 100,000 privilege rows (100 users with rights on 1,000
// active screens spread over 6 modules and 5 routines), from "Filtrar" until it is printed to a
// PDF file (target 5 s) and until the preview shows its first page. The window and database are
// the tests' (current-schema template, company 1; its own screens made inactive, so only the
// rows written here are listed). Wall and process time of 5 runs each; the reading alone
// (destination left) apart.
#include "admin/telas_admin.h"
#include "ambiente_janela.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace zx;

namespace privilegio_relatorio_bench {

constexpr int kUsuarios = 100;
constexpr int kTelas = 1'000;
const QString kTela = QStringLiteral("frmrel_privilegio_acesso");

// Users 101 to 200 of company 1, screens 10001 to 11000 in module 1 + T MOD 6 and routine
// 1 + T MOD 5; every user holds a right on every screen.
void cadastro(bench::AmbienteJanela& a) {
    a.executa("UPDATE CAD_TELA_SISTEMA SET INATIVO = '2'");
    a.executa("EXECUTE BLOCK AS DECLARE U INTEGER = 101; BEGIN WHILE (U < " +
              std::to_string(101 + kUsuarios) +
              R"sql() DO
  BEGIN
    INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, CADASTRO_PRECO_CUSTO_PRODUTO)
    VALUES (1, :U, 'USUARIO ' || (1000 - :U), 'U' || :U, '1');
    U = U + 1;
  END
END)sql");
    a.executa("EXECUTE BLOCK AS DECLARE T INTEGER = 10001; BEGIN WHILE (T < " +
              std::to_string(10001 + kTelas) +
              R"sql() DO
  BEGIN
    INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, MODULO_SISTEMA, ROTINA_SISTEMA, INATIVO, BLOQUEADO)
    VALUES (:T, 'frmbench_' || :T, 'TELA DE MEDIDA ' || :T, 1 + MOD(:T, 6), 1 + MOD(:T, 5), '1', '1');
    T = T + 1;
  END
END)sql");
    a.executa(
        R"sql(INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA, PERMITE_CONSULTAR,
  PERMITE_GRAVAR, PERMITE_EXCLUIR, USA_SENHA_PREVENCAO_ALTERACAO)
  SELECT 1, U.CADASTRO, T.CADASTRO, 'Sim', IIF(MOD(T.CADASTRO, 2) = 0, 'Sim', 'Não'), 'Não',
         IIF(MOD(U.CADASTRO, 3) = 0, 'Sim', 'Não')
    FROM CAD_USUARIO_SISTEMA U CROSS JOIN CAD_TELA_SISTEMA T
   WHERE U.EMPRESA = 1 AND U.CADASTRO > 100 AND T.CADASTRO > 10000)sql");
}

}  // namespace privilegio_relatorio_bench

int main(int argc, char** argv) {
    using namespace privilegio_relatorio_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double semeia = bench::Parede();
    cadastro(a);
    std::printf("Seeding %d users with rights on %d screens: %.1f s\n", kUsuarios, kTelas,
                bench::Parede() - semeia);
    admin::registra_tela_rel_privilegio_acesso();
    int falhas = 0;

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("privilegios.pdf"));
    const auto todas = [](test::Driver&) {};
    const bench::PrimeiraPagina primeira = bench::mede_primeira_pagina(kTela, todas);
    const bench::RelatorioMedido m = bench::mede_relatorio(kTela, todas);
    forms::impressora_relatorios = {};
    a.encerra();
    if (primeira.linhas != kUsuarios * kTelas || !m.impresso) {
        std::fprintf(stderr, "wrong privilege report: %d rows (expected %d), printed %d\n",
                     primeira.linhas, kUsuarios * kTelas, m.impresso ? 1 : 0);
        ++falhas;
    }
    bench::relata_relatorio(
        "Access privilege report of " + std::to_string(primeira.linhas) + " privilege rows", m,
        primeira.tempos);
    return falhas ? 1 : 0;
}
