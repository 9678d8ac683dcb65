#include "finance/receivables/consulta_recentes.h"

#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"

#include <QDate>
#include <QShowEvent>

namespace zx::receber {

ConsultaRecentes::ConsultaRecentes(forms::DeclaracaoConsulta d, std::string colunas, std::string origem,
                                   int modo_data, QString mensagem_data, QWidget* pai)
    : forms::JanelaConsulta(std::move(d), pai),
      colunas_(std::move(colunas)),
      origem_(std::move(origem)),
      modoData_(modo_data),
      mensagemData_(std::move(mensagem_data)) {}

void ConsultaRecentes::antesDaConsulta() {
    minimo_registros_consulta = kPagina;
    texto_retorno.clear();
    abrindo_ = true;
}

std::string ConsultaRecentes::textoSelecao() const {
    if (!abrindo_) {
        return "SELECT " + colunas_ + origem_;
    }
    return "SELECT * FROM (SELECT FIRST " + std::to_string(kPagina) + " " + colunas_ + origem_ +
           " WHERE C.EMPRESA = :EMPRESA ORDER BY C.EMPRESA DESC, C.NUMERO DESC) C";
}

void ConsultaRecentes::parametros(db::Provider& p) const {
    if (modoAtual() == modoData_ && !abrindo_) {
        p.param("PESQUISA") = parametro_data_pesquisa(texto_retorno);
    }
}

// A blank date lists from the first one.
QString ConsultaRecentes::ajustaPesquisa(int m, const QString& t) {
    if (m != modoData_ || t.trimmed().isEmpty()) {
        return t;
    }
    return data_pesquisa_consulta(t, mensagemData_);
}

void ConsultaRecentes::aposConsulta() {
    if (abrindo_) {
        ordena_abertura_consulta(dataSet(), "CADASTRO");
    }
}

void ConsultaRecentes::showEvent(QShowEvent* e) {
    forms::JanelaConsulta::showEvent(e);
    if (abrindo_) {
        escolhe_mais_recente_consulta(dataSet());
        abrindo_ = false;
    }
}

}  // namespace zx::receber
