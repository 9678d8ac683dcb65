// The MDF-e management window over 1,000,000 manifests, a fifth of them authorised: from
// pressing F10 until the grid shows the list's single packet of 1,000 rows (target: 300 ms). The
// window and database are the tests' (current-schema template, company 1, its administrator).
// Wall and process time, median of 7 runs after a warm-up.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "support/janela_teste.h"
#include "transport/telas_transporte.h"
#include "troca_filtro.h"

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
    amb.executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
        "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_TRANSPORTADORA) VALUES (1, '1', '1', '1', "
        "'TRANSPORTADORA', '2')");
    amb.executa(
        "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, PLACA, "
        "ESTADO_PLACA) "
        "VALUES (1, 1, 'Tração', 'ABC-1234', 'SP')");
    amb.executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (1, 'SAO PAULO - CURITIBA')");
    // Five statuses in turn, issue dates spread over ten years.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000000) DO BEGIN "
        "INSERT INTO MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, ROTA, "
        "TRANSPORTADORA, "
        "VEICULO_TRACAO, NUMERO_LOTE, IDENTIFICACAO_ARQUIVO_XML, VALOR_TOTAL_MERCADORIA, "
        "PROTOCOLO_ENVIO) "
        "VALUES (1, 1, :I, DATEADD(-MOD(:I, 3650) DAY TO DATE '2026-01-01'), "
        "DECODE(MOD(:I, 5), 0, 'MDFE Pendente', 1, 'MDFE Gerado', 2, 'MDFE Autorizado', 3, 'MDFE "
        "Cancelado', "
        "'MDFE Encerrado'), 1, 1, 1, :I / 50, "
        "'3524031122233300018158001' || LPAD(:I, 19, '0') || '-mdfe.xml', 1000, "
        "'935240000000001'); "
        "I = I + 1; END END");
    // Back to the (empty) sent list, then F10.
    const bench::TrocaFiltro medida =
        bench::mede_lista_autorizados(criaTela(QStringLiteral("frmmov_manifesto_documento_fiscal_gerenciar")),
                                      QStringLiteral("dbmanifesto"));
    amb.encerra();
    return bench::informa_lista_autorizados(medida, "MDF-e");
}
