#pragma once
// The Cappta client's entry points, written once: the till fetches each one by name from the
// library named in its settings, and the Cappta simulator (tools/cappta_simulator) exports the
// same names with the same signatures.
//
// X(name, parameters): every function returns int, 0 when the call went through; any other
// value is a failure whose text Cappta_UltimoErro gives (the client raised an error). Texts are
// UTF-8, null-terminated. A client handle comes from Cappta_CriaCliente and stays valid until
// Cappta_LiberaCliente. Texts and lists the library hands back belong to the client and stay
// valid until the next call on it. Plain C on purpose: the simulator is built without Qt.

#ifdef __cplusplus
extern "C" {
#endif

// What the configure call takes; `ligado` is its first (and only used) option.
struct ZxCapptaConfiguracoes {
    int ligado;
};

// The details of a credit payment.
struct ZxCapptaDetalhesCredito {
    int quantidade_parcelas;
    int transacao_parcelada;  // 1 when more than one installment
    int tipo_parcelamento;    // 1 the card administrator's, 2 the store's
};

// One transaction of a list iteration.
struct ZxCapptaItemLista {
    const char* numero_controle;
    const char* bandeira;
    const char* adquirente;
    double valor;
    const char* data_hora;  // "yyyy-MM-ddTHH:mm:ss"
};

// The kinds an iteration may be, as bits of `tipos`; the reader tests them in this order.
enum {
    ZX_CAPPTA_AGUARDANDO = 1,
    ZX_CAPPTA_PERGUNTA = 2,
    ZX_CAPPTA_LISTA = 4,
    ZX_CAPPTA_RECUSADA = 8,
    ZX_CAPPTA_APROVADA = 16
};

// One iteration of the dialogue; texts empty (never null) when the kind does not carry them.
struct ZxCapptaIteracao {
    int tipos;
    int estado;             // the dialogue goes on while neither 1 nor 2
    const char* pergunta;   // question
    const char* cabecalho;  // list header
    int quantidade_itens;   // list
    const struct ZxCapptaItemLista* itens;
    const char* motivo;               // declined
    const char* comprovante_cliente;  // approved: the card holder's voucher
    const char* comprovante_loja;     // approved: the store's voucher
    const char* comprovante_reduzido;
};

// The action that goes with an answer.
enum { ZX_CAPPTA_RESPOSTA_INFORMADA = 1, ZX_CAPPTA_RESPOSTA_AUSENTE = 2 };

#ifdef __cplusplus
}
#endif

#define ZX_CAPPTA_ENTRADAS(X)                                                               \
    X(Cappta_CriaCliente, (void** cliente))                                                 \
    X(Cappta_LiberaCliente, (void* cliente))                                                \
    X(Cappta_CancelaPagamento,                                                              \
      (void* cliente, const char* senha_administrativa, const char* numero_controle))       \
    X(Cappta_PagamentoDebito, (void* cliente, double valor))                                \
    X(Cappta_PagamentoCredito,                                                              \
      (void* cliente, double valor, const struct ZxCapptaDetalhesCredito* detalhes))        \
    X(Cappta_Reimprime, (void* cliente, const char* numero_controle, int tipo))             \
    X(Cappta_ConfirmaPagamentos, (void* cliente))                                           \
    X(Cappta_DesfazPagamentos, (void* cliente))                                             \
    X(Cappta_RespondeIteracao, (void* cliente, const char* resposta, int acao))             \
    X(Cappta_Autentica,                                                                     \
      (void* cliente, const char* cnpj, int pdv, const char* chave, int* codigo))           \
    X(Cappta_ProximaIteracao, (void* cliente, struct ZxCapptaIteracao* iteracao))           \
    X(Cappta_Configura, (void* cliente, const struct ZxCapptaConfiguracoes* configuracoes)) \
    /* The text of the error the last failing call raised (null client: a failed creation), \
       cut to the buffer's size and terminated. */                                          \
    X(Cappta_UltimoErro, (void* cliente, char* texto, int tamanho))
