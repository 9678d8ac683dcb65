// The CT-e management window over 1,000,000 CT-e, a fifth of them authorised: from pressing
// F10 until the grid shows the list's single packet of 1,000 rows (target: 300 ms). The
// window and database are the tests' (current-schema template, company 1, its
// administrator). Wall and process time, median of 7 runs after a warm-up.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "troca_filtro.h"
#include "support/janela_teste.h"
#include "transport/telas_transporte.h"

#include <QApplication>
#include <QDialog>
#include <QTableView>

#include <cstdio>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_transporte();
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, EMAIL) VALUES (1, '1', '1', '1', 'DESTINATARIO', 'd@exemplo.com.br')");
    // Five statuses in turn, issue dates spread over ten years.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000000) DO BEGIN "
        "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, DESTINATARIO, "
        "NOME_DESTINATARIO, FONE_DESTINATARIO, TOTAL, NUMERO_LOTE_CTE, IDENTIFICACAO_ARQUIVO_XML_CTE, PROTOCOLO_ENVIO_CTE) "
        "VALUES (1, 1, :I, DATEADD(-MOD(:I, 3650) DAY TO DATE '2026-01-01'), "
        "DECODE(MOD(:I, 5), 0, 'CTE Pendente', 1, 'CTE Gerada', 2, 'CTE Autorizada', 3, 'CTE Cancelada', 'CTE Inutilizada'), "
        "1, 'DESTINATARIO', '(41) 3333-4444', 100, :I / 50, "
        "'3524031122233300018157001' || LPAD(:I, 19, '0') || '-cte.xml', '135240000000001'); "
        "I = I + 1; END END");
    // Back to the (empty) sent list, then F10.
    const bench::TrocaFiltro medida =
        bench::mede_lista_autorizados(criaTela(QStringLiteral("frmmov_conhecimento_transporte_gerenciar_cte")),
                                      QStringLiteral("dbconhecimento_transporte"));
    amb.encerra();
    return bench::informa_lista_autorizados(medida, "CT-e");
}
