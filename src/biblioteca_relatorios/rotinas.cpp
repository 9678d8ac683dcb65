// The routines the program fetches by name. Nothing may leave them as an exception: the
// program calls them through a plain C pointer.

#include "biblioteca_relatorios/documentos.h"
#include "biblioteca_relatorios/etiquetas_nota.h"
#include "biblioteca_relatorios/etiquetas_pessoa.h"
#include "biblioteca_relatorios/etiquetas_produto.h"
#include "biblioteca_relatorios/promocao.h"
#include "biblioteca_relatorios/protege.h"

namespace {

using namespace zx::biblioteca;

// Turns a null pointer into an empty text, so a routine here can be called with a text left out.
// The bytes are read as UTF-8 and copied, so the result does not depend on the caller's buffer.
QString texto(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

// Gathers what identifies a title into the key imprime_titulos takes. The series arrives as a
// number and is kept as text, so 1 becomes "1". The values are placed by position and must follow
// the order of ChaveTitulo's members.
ChaveTitulo chave(int empresa, const char* caixa, const char* documento, int cliente, int numero,
                  int serie) {
    return {empresa, texto(caixa), texto(documento), cliente, numero, QString::number(serie)};
}

}  // namespace

// The routine returns nothing, so a failure reaches the user as protege's message and the calling
// program cannot tell it from a finished print.
ZX_EXPORTA void imprime_nota_fiscal(int empresa, int serie, int numero) {
    protege([&] { imprime_nota(empresa, serie, numero); });
}

ZX_EXPORTA void imprime_boleto_bancario_dos(const char* caixa, const char* documento, int cliente,
                                            int numero, int serie) {
    // This signature has no company, so the key carries 0 in its place. The key is built inside
    // the lambda so that an exception raised while converting the texts is caught too.
    protege([&] {
        imprime_titulos(TipoTitulo::Boleto, chave(0, caixa, documento, cliente, numero, serie),
                        Saida::TextoLpt1);
    });
}

// Takes the same arguments as the bank slip, again with company 0, and differs from it in the kind
// of title.
ZX_EXPORTA void imprime_carne_cobranca_dos(const char* caixa, const char* documento, int cliente,
                                           int numero, int serie) {
    protege([&] {
        imprime_titulos(TipoTitulo::Carne, chave(0, caixa, documento, cliente, numero, serie),
                        Saida::TextoLpt1);
    });
}

// The counterpart of imprime_carne_cobranca_dos: the same key, sent to the preview instead of to
// LPT1.
ZX_EXPORTA void imprime_carne_cobranca_windows(const char* caixa, const char* documento,
                                               int cliente, int numero, int serie) {
    protege([&] {
        imprime_titulos(TipoTitulo::Carne, chave(0, caixa, documento, cliente, numero, serie),
                        Saida::Visualizacao);
    });
}

// Here the company comes after the two texts, while the duplicata routines take it first. C
// linkage leaves the parameter types out of the symbol name, so nothing reports a caller that
// declares another order; the signatures have to stay as they are.
ZX_EXPORTA void imprime_nota_promissoria(const char* caixa, const char* documento, int empresa,
                                         int cliente, int numero, int serie) {
    protege([&] {
        imprime_titulos(TipoTitulo::NotaPromissoria,
                        chave(empresa, caixa, documento, cliente, numero, serie),
                        Saida::Visualizacao);
    });
}

// A second name for the routine above. It needs no protege of its own, because the one it calls
// already stops exceptions.
ZX_EXPORTA void imprime_nota_promissoria_windows(const char* caixa, const char* documento,
                                                 int empresa, int cliente, int numero, int serie) {
    imprime_nota_promissoria(caixa, documento, empresa, cliente, numero, serie);
}

// The same key as the preview variant, company included, but printed as text on LPT1.
ZX_EXPORTA void imprime_nota_promissoria_dos(const char* caixa, const char* documento, int empresa,
                                             int cliente, int numero, int serie) {
    protege([&] {
        imprime_titulos(TipoTitulo::NotaPromissoria,
                        chave(empresa, caixa, documento, cliente, numero, serie), Saida::TextoLpt1);
    });
}

// The company is the first argument here, yet chave still receives it in its usual place.
ZX_EXPORTA void imprime_duplicata_windows(int empresa, const char* caixa, const char* documento,
                                          int cliente, int numero, int serie) {
    protege([&] {
        imprime_titulos(TipoTitulo::Duplicata,
                        chave(empresa, caixa, documento, cliente, numero, serie),
                        Saida::Visualizacao);
    });
}

// Differs from imprime_duplicata_windows only in the output, which is text on LPT1.
ZX_EXPORTA void imprime_duplicata_dos(int empresa, const char* caixa, const char* documento,
                                      int cliente, int numero, int serie) {
    protege([&] {
        imprime_titulos(TipoTitulo::Duplicata,
                        chave(empresa, caixa, documento, cliente, numero, serie), Saida::TextoLpt1);
    });
}

// Passes plain numbers straight through, so no text conversion is involved.
ZX_EXPORTA void imprime_comprovante_nao_fiscal(int cliente, int forma_pagamento, double valor_pago,
                                               double juros, double desconto) {
    protege([&] { imprime_comprovante(cliente, forma_pagamento, valor_pago, juros, desconto); });
}

ZX_EXPORTA void imprime_termo_renegociacao_divida(int numero, int cliente) {
    protege([&] { imprime_termo_renegociacao(numero, cliente); });
}

// This and the loyalty card's routine share imprime_ficha; the second argument selects between
// them, false here and true there.
ZX_EXPORTA void imprime_ficha_cliente(int pessoa) {
    protege([&] { imprime_ficha(pessoa, false); });
}

ZX_EXPORTA void imprime_ficha_cartao_fidelidade(int pessoa) {
    protege([&] { imprime_ficha(pessoa, true); });
}

// One label into the current row (flag 0), or the end of the row (flag 1), which prints the
// row's labels together on the model's port.
ZX_EXPORTA void imprime_etiqueta_produto(const char* empresa, const char* cnpj, const char* modelo,
                                         const char* porta, int posicao, int produto,
                                         const char* codigo_barra, const char* descricao,
                                         const char* referencia, const char* tamanho,
                                         const char* cor, double preco, int fim_linha,
                                         const char* unidade_calculo,
                                         double preco_unidade_calculo) {
    protege([&] {
        // A row of three labels takes four calls: three that store a label and a fourth with the
        // flag at 1. The closing call uses just modelo and porta and ignores its product
        // arguments, so the last label must be stored before it.
        if (fim_linha == 1) {
            zx::biblioteca::fecha_linha_etiquetas_produto(texto(modelo), texto(porta));
            return;
        }
        // Neither modelo nor porta is stored with the label; those of the closing call decide
        // where and how the row prints. The values fill the structure by position, so their order
        // matters.
        zx::biblioteca::guarda_etiqueta_produto(
            {texto(empresa), texto(cnpj), posicao, produto, texto(codigo_barra), texto(descricao),
             texto(referencia), texto(tamanho), texto(cor), preco, texto(unidade_calculo),
             preco_unidade_calculo});
    });
}

// saida 1 writes the PDF and other values open the preview. usuario is handed on, but the leaflet
// does not use it.
ZX_EXPORTA void imprime_promocao(int empresa, int numero, int usuario, int saida) {
    protege([&] { imprime_folheto_promocao(empresa, numero, usuario, saida); });
}

// One shipping label of an invoice on the label model's port.
ZX_EXPORTA void imprime_etiqueta_nota(const char* porta, const char* cnpj, const char* nota,
                                      const char* volume, const char* nome, const char* endereco,
                                      const char* fone, const char* transportadora) {
    protege([&] {
        // Prints at once, with no row to close, unlike the product and address labels. The seven
        // texts go in by position and the port travels separately.
        imprime_etiqueta({texto(cnpj), texto(nota), texto(volume), texto(nome), texto(endereco),
                          texto(fone), texto(transportadora)},
                         texto(porta));
    });
}

ZX_EXPORTA void imprime_aviso_embarque(const char* filtro) {
    // A null filter arrives as an empty text.
    protege([&] { imprime_aviso(texto(filtro)); });
}

// One address label into the current row (flag 0), or the end of the row (flag 1), which prints
// the row's labels together on the model's port.
ZX_EXPORTA void imprime_etiqueta_pessoa(const char* cnpj, const char* porta, const char* nome,
                                        const char* endereco, const char* bairro,
                                        const char* cidade, int colunas, int fim_linha) {
    protege([&] {
        // Closing the row needs the port alone; the other arguments are ignored in that call.
        if (fim_linha == 1) {
            fecha_linha_etiquetas_pessoa(texto(porta));
            return;
        }
        // The column count is stored with each label, while the port is not, as it matters only
        // when the row is closed.
        guarda_etiqueta_pessoa({texto(cnpj), texto(nome), texto(endereco), texto(bairro),
                                texto(cidade), colunas});
    });
}
