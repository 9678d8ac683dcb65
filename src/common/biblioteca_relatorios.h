#pragma once
// The report library beside the program: a module whose printing routines are fetched by
// their exported names. It is loaded around each print; a missing module or routine skips
// the print without a word.

#include <QString>

#include <utility>

namespace zx {

// The module's file name in the program's folder.
inline constexpr char kArquivoBibliotecaRelatorios[] = "Zentorix.so";

// True while the module is loaded (the handle of the original is this flag here).
inline bool handle_dll_impressao = false;

QString caminho_dll_relatorios();
void carrega_dll_relatorios();
bool libera_dll_relatorios();
// The routine's address; null when the module or the routine is missing.
void* rotina_dll_relatorios(const char* nome);

// The routines and their arguments. Texts are UTF-8; the routines show, print and save by
// themselves and return nothing.
extern "C" {
using imprime_nota_fiscal_t = void(int empresa, int serie, int numero);
using imprime_boleto_bancario_dos_t = void(const char* caixa, const char* documento, int cliente,
                                           int numero, int serie);
using imprime_carne_cobranca_t = imprime_boleto_bancario_dos_t;
using imprime_nota_promissoria_t = void(const char* caixa, const char* documento, int empresa,
                                        int cliente, int numero, int serie);
using imprime_duplicata_t = void(int empresa, const char* caixa, const char* documento,
                                 int cliente, int numero, int serie);
using imprime_comprovante_nao_fiscal_t = void(int cliente, int forma_pagamento, double valor_pago,
                                              double juros, double desconto);
using imprime_termo_renegociacao_divida_t = void(int numero, int cliente);
using imprime_ficha_pessoa_t = void(int pessoa);
// saida: 0 prints, 1 writes Promocao_<numero>.pdf into the server's temporary folder.
using imprime_promocao_t = void(int empresa, int numero, int usuario, int saida);
// A workshop order: opcao "0" the opening layout, "1" the closing one (both previewed), "2" the
// closing layout written as Ordem_Servico_<numero>.pdf into the server's temporary folder. An
// unknown order prints nothing.
using imprime_ordem_servico_oficina_mecanica_t = void(const char* opcao, int empresa, int numero,
                                                      int usuario);

// One nutrition-facts label and the company printed on some layouts. Texts are never null;
// an amount that is NaN prints empty; dates are "dd/mm/yyyy" or empty.
struct EtiquetaNutricionalDll {
    const char* descricao;
    double valor_energetico, carboidratos, proteinas, gordura_total, gordura_saturada,
        gordura_trans, fibra_alimentar, sodio, colesterol, ferro;
    double quantidade_porcao;
    int unidade_porcao;  // 1 g, 2 ml, 3 un
    const char *informacoes_tecnicas, *lote, *origem, *resfriamento, *conservacao;
    const char *contem_gluten, *venda_por_peso, *pesado_na_venda;  // "2": yes
    const char *codigo_cidasc, *observacao;
    double peso_bruto, peso_liquido, peso_embalagem;
    const char *unidade_calculo, *data_fabricacao, *data_validade;
};
struct EmpresaEtiquetaDll {
    const char *nome, *cnpj_cpf, *endereco, *numero, *nome_cidade, *estado, *cep, *fone;
    const char* logo;  // image bytes, `tamanho_logo` long (0: none)
    int tamanho_logo;
};
// The layout is chosen by the label model's name. destino: 1 preview, 2 the printer `porta`
// names (a port ending in ".pdf" is that file). Answers the labels printed: 0 when the name
// matches no layout.
using imprime_etiqueta_informacao_nutricional_t =
    int(const char* modelo, const char* porta, int destino, const EmpresaEtiquetaDll* empresa,
        const EtiquetaNutricionalDll* etiquetas, int quantidade);
// One shipping label: the model's port, the sender's CNPJ, "NF n", "VOL k/n", then the
// customer's name, address line and phones, and the carrier's short name.
using imprime_etiqueta_nota_t = void(const char* porta, const char* cnpj, const char* nota,
                                     const char* volume, const char* nome, const char* endereco,
                                     const char* fone, const char* transportadora);
// One address label of a row (flag 0, `colunas` the model's labels a row), or the row's closing
// call (flag 1, empty texts, 0 columns) that prints the labels kept on the model's port.
using imprime_etiqueta_pessoa_t = void(const char* cnpj, const char* porta, const char* nome,
                                       const char* endereco, const char* bairro,
                                       const char* cidade, int colunas, int fim_linha);
// The shipping notice of the invoice its filter text names.
using imprime_aviso_embarque_t = void(const char* filtro);
// The debit-notice letters of the open titles a filter text over R and CL selects, one letter
// per customer in the order "Numérica" or "Alfabética"; the _sem_valores variant leaves the
// amounts out.
using imprime_carta_aviso_debito_t = void(int empresa, const char* filtro, const char* ordem);
}

// The calling pattern of every print: load, fetch, call when found, release. True when the
// routine was found and called.
template <class F, class... Args>
bool chama_dll_relatorios(const char* nome, Args&&... args) {
    carrega_dll_relatorios();
    auto* rotina = reinterpret_cast<F*>(rotina_dll_relatorios(nome));
    if (rotina) {
        rotina(std::forward<Args>(args)...);
    }
    libera_dll_relatorios();
    return rotina != nullptr;
}

}  // namespace zx
