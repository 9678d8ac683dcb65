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
// One shipping label: the model's port, the sender's CNPJ, "NF n", "VOL k/n", then the
// customer's name, address line and phones, and the carrier's short name.
using imprime_etiqueta_nota_t = void(const char* porta, const char* cnpj, const char* nota,
                                     const char* volume, const char* nome, const char* endereco,
                                     const char* fone, const char* transportadora);
// The shipping notice of the invoice its filter text names.
using imprime_aviso_embarque_t = void(const char* filtro);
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
