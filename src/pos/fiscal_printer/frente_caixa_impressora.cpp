// The till's printer at start-up and exit, and the reads the till data module asks for.
#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/metadados_banco.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/recuperacao_venda.h"

#include <exception>

namespace zx::ecf {

namespace {

// What every coupon record and item needs of the printer, read once: its type, number in the
// shop, user, serial number and rates. A printer that does not answer says so once; the sale
// asks it again.
void le_identificacao_impressora_fiscal() {
    if (!marca_bematech() && !marca_daruma() && !marca_epson()) {
        return;
    }
    if (le_tipo_impressora_fiscal() && le_numero_caixa_impressora_fiscal() &&
        le_numero_usuario_impressora_fiscal() && le_numero_serie_impressora_fiscal()) {
        numero_serie_autorizado = texto_retorno;
        le_tabela_aliquotas_impressora_fiscal();
    }
}

// The model the workstation's settings name, against the models registered for its brand: the
// layer tells the models apart by their exact text, so a model typed otherwise would drive the
// printer as another one. A brand with no model registered is not checked.
void confere_modelo_impressora_fiscal() {
    if (!dm || !dm->Firebird.connected() ||
        !verifica_tabela_existe(dm->Firebird, QStringLiteral("CAD_MODELO_IMPRESSORA_FISCAL"))) {
        return;
    }
    db::Statement st(dm->Firebird, R"sql(SELECT TRIM(MO.DESCRICAO) FROM CAD_MODELO_IMPRESSORA_FISCAL MO
 JOIN CAD_MARCA_IMPRESSORA_FISCAL MA ON MA.CADASTRO = MO.MARCA_IMPRESSORA_FISCAL
 WHERE UPPER(TRIM(MA.DESCRICAO)) = :MARCA AND MO.INATIVO = '1')sql");
    st.param("MARCA") = marca_impressora_fiscal.trimmed().toUpper();
    st.execute();
    bool registrado = false;
    bool algum = false;
    while (st.next()) {
        algum = true;
        registrado = registrado || st.field(0).asString() == modelo_impressora_fiscal;
    }
    if (!algum || registrado) {
        return;
    }
    const QString mensagem = QStringLiteral("O Modelo da Impressora Fiscal \"") + modelo_impressora_fiscal +
                             QStringLiteral("\" não está Cadastrado para a Marca ") + marca_impressora_fiscal +
                             QStringLiteral(". Verifique a Configuração da Impressora Fiscal da Estação...");
    grava_log_erro_ecf(QStringLiteral("confere_modelo_impressora_fiscal"), mensagem);
    mostra_mensagem(mensagem);
}

}  // namespace

void inicia_impressora_fiscal_frente_caixa() {
    if (!carrega_impressora_fiscal()) {
        return;
    }
    // A printer that refuses or a reading log that cannot be written must not keep the till
    // from opening: the message is shown and the next sale or start asks again.
    try {
        confere_modelo_impressora_fiscal();
        le_identificacao_impressora_fiscal();
        // A sale a power cut interrupted is finished or undone before any window opens; then
        // whatever that run left open on the printer, which would refuse every later command.
        fecha_documento_deixado_aberto(recupera_venda_interrompida());
        le_memoria_fiscal_mes_anterior();
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        trata_erro_aplicacao(e);
    }
}

void registra_frente_caixa() {
    zx::inicia_impressora_frente_caixa = [] { inicia_impressora_fiscal_frente_caixa(); };
    zx::encerra_impressora_frente_caixa = [] { descarrega_impressora_fiscal(); };
    zx::le_contador_cupom_fiscal_impressora = [] { return le_contador_cupom_fiscal_impressora(); };
    zx::le_numero_cupom_impressora_fiscal = [] {
        QString numero;
        le_numero_cupom_impressora_fiscal(numero);
        return numero.trimmed();
    };
}

}  // namespace zx::ecf
