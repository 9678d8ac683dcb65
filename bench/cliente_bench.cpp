// The customer list grouped by city over 100,000 customers in 500 cities, from "Filtrar" until
// it is printed to a PDF file (target 5 s) and until the preview shows its first page (target
// 1 s). The window and database are the tests' (current-schema template, company 1). Wall and
// process time of 5 runs each; the reading alone (destination left) apart.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace cliente_bench {

constexpr int kClientes = 100'000;
constexpr int kCidades = 500;
const QString kTela = QStringLiteral("frmrel_cliente");

// Customer C lives in city 1 + C MOD 500, was born on day C MOD 365 of 1980; every tenth is a
// company.
void cadastro(bench::AmbienteJanela& a) {
    a.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " +
              std::to_string(kCidades) + R"sql() DO
  BEGIN
    INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (:I, 'CIDADE ' || (1000 - :I), 'SP');
    I = I + 1;
  END
END)sql");
    a.executa("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= " +
              std::to_string(kClientes) + R"sql() DO
  BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, NOME, FANTASIA, TIPO_CLIENTE, CLI_INATIVO, TIPO_PESSOA, CIDADE, ENDERECO, BAIRRO,
      CNPJ_CPF, IE_RG, FONE_01, CLI_DATA_NASCIMENTO)
    VALUES (1000 + :C, 'CLIENTE ' || (200000 - :C), 'FANTASIA ' || :C, '2', '1',
      IIF(MOD(:C, 10) = 0, 'Juridica', 'Fisica'), 1 + MOD(:C, 500), 'RUA ' || :C, 'BAIRRO ' || MOD(:C, 97),
      '123.456.' || :C, 'IE' || :C, '1130' || :C, DATE '1980-01-01' + MOD(:C, 365));
    C = C + 1;
  END
END)sql");
}

}  // namespace cliente_bench

int main(int argc, char** argv) {
    using namespace cliente_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double semeia = bench::Parede();
    cadastro(a);
    std::printf("Seeding %d customers: %.1f s\n", kClientes, bench::Parede() - semeia);
    relatorios_financeiros::registra_telas_relatorios_financeiros();
    int falhas = 0;

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("clientes.pdf"));
    const auto por_cidade = [](test::Driver& d) { d.clica(QStringLiteral("cbagrupar_cidade")); };
    const bench::PrimeiraPagina primeira = bench::mede_primeira_pagina(kTela, por_cidade);
    const bench::RelatorioMedido m = bench::mede_relatorio(kTela, por_cidade);
    forms::impressora_relatorios = {};
    a.encerra();
    if (primeira.linhas != kClientes || !m.impresso) {
        std::fprintf(stderr, "wrong customer list: %d customers (expected %d), printed %d\n",
                     primeira.linhas, kClientes, m.impresso ? 1 : 0);
        ++falhas;
    }
    bench::relata_relatorio("Customer list by city of " + std::to_string(primeira.linhas) + " customers in " +
                                 std::to_string(kCidades) + " cities", m, primeira.tempos);
    return falhas ? 1 : 0;
}
