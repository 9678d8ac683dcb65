#include "transport/umov_conhecimento_transporte_gerenciar_cte_os.h"

#include "app/registro_telas.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "transport/umov_conhecimento_transporte_gerenciar_cte.h"

#include <memory>

namespace zx::transporte {
namespace {

const char* const kTelaGerenciarCteOs = "frmmov_conhecimento_transporte_gerenciar_cte_os";

// The CT-e list's filters and buttons; the taker in place of the recipient, one fixed order
// (only the series' column has an index, the one the list opens with), no issuance window
// behind a row, no stored-XML view.
const DeclaracaoConhecimentos& declaracao_cte_os() {
    static const DeclaracaoConhecimentos d{
        {
            kTelaGerenciarCteOs,
            "Gerenciamento dos Conhecimentos de Transporte Eletrônico (CTe OS)",
            "MOV_CTE_OS",
            "dbconhecimento_transporte_os",
            nullptr,
            "",
            "C.EMPRESA, C.SERIE, C.NUMERO, C.EMISSAO, C.TOMADOR, C.NOME_TOMADOR, C.FONE_TOMADOR, "
            "C.NUMERO_LOTE_CTE, C.IDENTIFICACAO_ARQUIVO_XML_CTE, C.TOTAL, C.STATUS, "
            "C.PROTOCOLO_ENVIO_CTE, C.NUMERO_RECIBO_CTE, C.PROTOCOLO_CANCELAMENTO_CTE, "
            "C.PROTOCOLO_INUTILIZACAO_CTE, C.MOTIVO_CANCELAMENTO, CL.EMAIL AS EMAIL_TOMADOR",
            "LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = C.TOMADOR)",
            "C.STATUS",
            "C.NUMERO_LOTE_CTE",
            "C.EMISSAO DESC, C.SERIE DESC, C.NUMERO DESC",
            filtros_conhecimentos(),
            1,
            botoes_conhecimentos(),
            {
                {"SERIE", "Série", "", "IDXSERIE", "SERIE;NUMERO", "SERIE;NUMERO"},
                {"NUMERO", "Número"},
                {"EMISSAO", "Emissão"},
                {"TOMADOR", "Código"},
                {"NOME_TOMADOR", "Razão Social / Nome do Destinatário"},
                {"FONE_TOMADOR", "Fone"},
                {"TOTAL", "Total", ",0.00"},
                {"NUMERO_LOTE_CTE", "Nº Lote"},
            },
            "IDXSERIE",
        },
        []() -> fiscal::cte::TZxCTe& { return fiscal::componentes_fiscais().ZxCTeOS; },
        fiscal::configura_componente_cte_os,
        fiscal::pasta_documentos_cte_os,
        "TOMADOR",
        "NOME_TOMADOR",
        "EMAIL_TOMADOR",
        67,
        3,
        true,
        false,
        false,
        false,
        true,
    };
    return d;
}

class Tfrmmov_conhecimento_transporte_gerenciar_cte_os : public TfrmGerenciamentoConhecimentos {
public:
    explicit Tfrmmov_conhecimento_transporte_gerenciar_cte_os(QWidget* pai)
        : TfrmGerenciamentoConhecimentos(pai, declaracao_cte_os()) {}
};

}  // namespace

void registra_tela_gerenciar_cte_os() {
    registerScreen(
        QString::fromLatin1(kTelaGerenciarCteOs),
        QString::fromUtf8(declaracao_cte_os().lista.titulo), [](QWidget* pai) {
            return std::make_unique<Tfrmmov_conhecimento_transporte_gerenciar_cte_os>(pai);
        });
}

}  // namespace zx::transporte
