#include "finance/receivables/condicao_pagamento_comum.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"

#include <QWidget>

#include <string>
#include <utility>

namespace zx::financeiro {

int consulta_codigo(QWidget& janela, const QString& tela, const QString& descricao, const QString& filtro) {
    texto_retorno = descricao;
    codigo_retorno = 0;
    filtro_relatorio = filtro;
    origem_dados = QStringLiteral("Servidor");
    abreTela(tela, &janela);
    titulo_tela_atual = janela.windowTitle();
    restaura_tela(dm->Firebird, janela);
    return codigo_retorno;
}

GravacaoTitulos::GravacaoTitulos(const char* titulo, const char* cheque, const char* pagamento,
                                 std::function<int()> tela_cheque)
    : fonte_titulo(dm->Firebird, titulo), fonte_cheque(dm->Firebird, cheque), fonte_pagamento(dm->Firebird, pagamento) {
    for (auto [p, ds] : {std::pair{&fonte_titulo, &titulos}, std::pair{&fonte_cheque, &cheques},
                         std::pair{&fonte_pagamento, &pagamentos}}) {
        p->setSql(std::string("SELECT * FROM ") + p->name() + " WHERE 1 = 0");
        p->setBlankTextToNull(true);
        registra_historico_provider(*p);
        ds->setProvider(p);
        ds->open();
        registra_tratamento_erro(*ds);
    }
    audita_sob_tela(fonte_cheque, std::move(tela_cheque));
}

}  // namespace zx::financeiro
