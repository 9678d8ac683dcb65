// The Reduction Z records' window among 10,000 records of the company: a number typed and left
// until the header and its 30 totalisers show (target 100 ms). The window and database are the
// tests' (current-schema template, company 1, its administrator). Wall and process time,
// median, minimum and maximum of the runs after a warm-up.
#include "ambiente_janela.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "medidas.h"
#include "platform/db/transaction.h"
#include "pos/umov_cupom_fiscal_reducao_z_manutencao.h"
#include "support/janela_teste.h"

#include <QApplication>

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
    registra_tela_reducao_z_manutencao();
    instalacao::registra_telas(amb.banco(),
                               {{QStringLiteral("frmmov_cupom_fiscal_reducao_z_manutencao"),
                                 QStringLiteral("Manutenção das Reduções Z"),
                                 {}}});
    instalacao::concede_direitos_administrador(amb.banco(), 1);

    // Record i has 3 totalisers; every 400th has 30 (the ones opened). Blocks of 2,000 records,
    // each committed on its own, over the schema's own indexes and triggers.
    const double carga = bench::Parede();
    constexpr int kRegistros = 10000;
    constexpr int kLote = 2000;
    constexpr int kPasso = 400;
    for (int de = 1; de <= kRegistros; de += kLote) {
        const int ate = de + kLote - 1;
        db::Transaction lote(amb.banco());
        amb.banco().executeImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = " + std::to_string(de) +
                "; DECLARE S INTEGER; BEGIN WHILE (I <= " + std::to_string(ate) +
                ") DO BEGIN "
                "INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, MARCA_IMPRESSORA_FISCAL, "
                "MODELO_IMPRESSORA_FISCAL, NUMERO_SERIE_IMPRESSORA_FISCAL, DATA_EMISSAO, "
                "HORA_EMISSAO, DATA_MOVIMENTO, "
                "CONTADOR_REDUCAO_Z, VENDA_BRUTA, NUMERO_SERIE_CRIPTOGRAFADO, "
                "DATA_MOVIMENTO_CRIPTOGRAFADO) VALUES "
                "(1, :I, 'MARCA ' || :I, 'MODELO', 'SERIE' || :I, DATE '2026-01-01', TIME "
                "'22:00:00', "
                "DATE '2026-01-01', :I, :I * 10.5, 'X', 'Y'); "
                "S = 1; WHILE (S <= IIF(MOD(:I, " +
                std::to_string(kPasso) +
                ") = 0, 30, 3)) DO BEGIN "
                "INSERT INTO MOV_IT_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, SEQ, ALIQUOTA, "
                "TOTALIZADOR_PARCIAL, TOTAL) "
                "VALUES (1, :I, :S, :S, :S || 'T' || :S, :S * 2.5); S = S + 1; END "
                "I = I + 1; END END",
            &lote);
        lote.commit();
    }
    // The company's generator past the records, as the till's transfers would have left it.
    const QString tabela = QStringLiteral("MOV_CUPOM_FISCAL_REDUCAO_Z");
    gera_proximo_codigo(amb.banco(), tabela);
    amb.executa("SET GENERATOR " + nome_gerador_tabela(amb.banco(), tabela).toStdString() + " TO " +
                std::to_string(kRegistros));
    std::printf("load of %d Reduction Z records: %.1f s\n", kRegistros, bench::Parede() - carga);

    bool certo = true;
    std::vector<double> parede, cpu;
    Tfrmmov_cupom_fiscal_reducao_z_manutencao j;
    j.show();
    QApplication::setActiveWindow(&j);
    QApplication::processEvents();
    test::Driver d(&j);
    for (int run = 0; run < 21; ++run) {
        const int numero = kPasso * (1 + run % (kRegistros / kPasso));
        const double p = bench::Parede();
        const double t = bench::CpuProcesso();
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.foca(QStringLiteral("edtmarca_impressora_fiscal"));
        QApplication::processEvents();
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - t) * 1000);
        }
        certo = certo &&
                d.texto(QStringLiteral("edtmarca_impressora_fiscal")) ==
                    QStringLiteral("MARCA %1").arg(numero) &&
                j.registro().detalhe(0).recordCount() == 30;
    }
    std::printf(
        "Reduction Z of 30 totalisers among %d, number typed to record shown, wall (ms): %s\n",
        kRegistros, bench::Texto(parede, "%.1f").c_str());
    std::printf(
        "Reduction Z of 30 totalisers among %d, number typed to record shown, process (ms): %s\n",
        kRegistros, bench::Texto(cpu, "%.1f").c_str());
    j.hide();
    amb.encerra();
    std::printf("%s\n", certo ? "every record shown with its 30 totalisers"
                              : "A RECORD WAS NOT SHOWN WHOLE");
    return certo ? 0 : 1;
}
