/*
 * Builds message requests and passes them to the installed message driver, through one function
 * that also stores the answer in the shared `confirmado`. Plain notices overwrite that flag as
 * well, so an answer must be used before the next message. Ending an action is done by throwing
 * Abort, which callers must let through.
 */
#include "common/mensagens.h"

#include "common/erros_banco.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"
#include "platform/ui/message_driver.h"

namespace zx {
namespace {

bool apresenta(ui::MessageRequest pedido) {
    // Cleared first so that an exception from the driver cannot leave an earlier yes standing.
    confirmado = false;
    confirmado = ui::messageDriver().present(pedido);
    return confirmado;
}

ui::MessageRequest atencao(const QString& kind, const QString& texto, int segundos = 0) {
    ui::MessageRequest r;
    r.kind = kind;
    r.text = texto;
    r.seconds = segundos;
    return r;
}

}  // namespace

void mostra_mensagem(const QString& texto, bool aborta, int segundos) {
    apresenta(atencao(QStringLiteral("Atenção"), texto, segundos));
    if (aborta) {
        // The action ends here: its progress window must not stay behind.
        finaliza_barra_progresso();
        throw Abort();
    }
}

bool mostra_confirmacao(const QString& pergunta, bool padrao_nao, const QString& titulo) {
    ui::MessageRequest r = atencao(QStringLiteral("Confirmação"), pergunta);
    r.defaultNo = padrao_nao;
    r.caption = titulo;
    return apresenta(r);
}

bool confirma_exclusao(const QString& primeiraLinha, const QString& item) {
    ui::MessageRequest r;
    r.kind = QStringLiteral("Exclusão");
    r.line1 = primeiraLinha;
    r.line2 = item + QStringLiteral(" ?");
    return apresenta(r);
}

void mostra_aviso_exclusao_invalida(const QString& item) {
    apresenta(atencao(QStringLiteral("Atenção Exclusão"),
                      item + QStringLiteral(" a Excluir não Informado ou Inexistente. Verifique...")));
}

bool verifica_campo_nao_informado(const QString& valor, const QString& legenda) {
    if (!valor.trimmed().isEmpty()) {
        return false;
    }
    apresenta(atencao(QStringLiteral("Atenção Exclusão"),
                      legenda + QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...")));
    return true;
}

bool verifica_valor_nao_informado(const QString& legenda, double numero) {
    // Zero and negative numbers count as not filled in, and so does NaN, which fails every
    // comparison.
    if (numero > 0) {
        return false;
    }
    apresenta(atencao(QStringLiteral("Atenção Exclusão"),
                      legenda + QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...")));
    return true;
}

void mostra_erro(const QString& texto) {
    apresenta(atencao(QStringLiteral("Erro"), texto));
}

void mostra_erro(const db::Error& erro) {
    trata_erro_banco(erro);
}

int codigo_inteiro_digitado(const QString& texto) {
    bool ok = false;
    // The leading zero makes empty input read as 0 and leaves "12" as 12, since the base is ten.
    // It also refuses signs: "-5" becomes "0-5", which fails like letters or a number too large
    // for an int.
    const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
    if (!ok) {
        mostra_erro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto.trimmed()));
        throw Abort();
    }
    return codigo;
}

}  // namespace zx
