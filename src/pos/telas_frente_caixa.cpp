/*
 * Runs the registration steps of the till's modules in one place, so the program needs a single
 * call. It has to run before any of these windows is opened by name.
 */
#include "pos/telas_frente_caixa.h"

#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/telas_cappta.h"
#include "pos/telas_cartao_fidelidade.h"
#include "pos/telas_consulta_cupom.h"
#include "pos/telas_cupom_fiscal_documento.h"
#include "pos/telas_forma_pagamento.h"
#include "pos/telas_impressora_fiscal.h"
#include "pos/telas_produto_preco.h"
#include "pos/telas_situacao_financeira.h"
#include "pos/umov_cupom_fiscal_reducao_z_manutencao.h"

namespace zx {

void registra_telas_frente_caixa() {
    registra_telas_impressora_fiscal();
    registra_telas_cappta();
    registra_telas_consulta_cupom();
    registra_tela_reducao_z_manutencao();
    registra_telas_situacao_financeira();
    registra_telas_produto_preco();
    registra_telas_cartao_fidelidade();
    registra_telas_forma_pagamento();
    // This call fills a function hook, not a window name; documents cannot issue a coupon through
    // it before this point.
    registra_cupom_fiscal_documento();
    ecf::registra_frente_caixa();
    ecf::registra_comprovante_nao_fiscal();
}

}  // namespace zx
