#pragma once
// The simulated fiscal printer: its fiscal memory, the day's totals, the open document and the
// rules a real printer keeps. Brand-neutral: each library's entry points turn their arguments
// into these operations and the returned Falha into their brand's result and status bytes.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "json.h"

namespace zx::ecf_sim {

enum class Protocolo { bematech, daruma, epson, dp20 };

// Why a command was refused, in the printer's terms.
enum class Falha {
    nenhuma,
    cupom_aberto,             // a fiscal coupon is open
    nao_executado,            // not allowed in the printer's present state
    cancelamento_negado,      // not the open nor the last coupon
    aliquota_nao_programada,  // tax code without a programmed rate
    aliquotas_lotadas,        // no room for another rate
    parametro_invalido,       // an argument that does not read
    comando_inexistente,      // the model has no such command
    nao_mfd,                  // Daruma MFD command on a printer that is not one
    banco_invalido,           // cheque bank not known
    porta_fechada,            // DP-20 port not open
    reducao_pendente,         // the day ended without its Reduction Z
    forma_nao_programada,     // no room to program another payment form
};

struct Relogio {
    int ano = 2000, mes = 1, dia = 1, hora = 0, minuto = 0, segundo = 0;
    std::string data_iso() const;   // yyyy-mm-dd
    std::string texto_iso() const;  // yyyy-mm-ddThh:mm:ss
    static Relogio agora();
    static bool de_iso(const std::string& texto, Relogio& saida);
};

struct Item {
    std::string codigo, descricao, totalizador, unidade;
    std::int64_t quantidade = 0;                          // thousandths
    std::int64_t preco = 0;                               // thousandths of a real
    std::int64_t bruto = 0, desconto = 0, acrescimo = 0;  // cents
    bool cancelado = false;
    std::int64_t liquido() const { return bruto - desconto + acrescimo; }
};

struct Pagamento {
    std::string forma;
    std::int64_t valor = 0;
};

struct Documento {
    // "cupom", "vinculado", "relatorio", "recebimento"
    std::string tipo;
    // coupon and receipt: "vendas", "subtotal", "pagamento", "pago"
    std::string fase = "vendas";
    std::int64_t coo = 0, ccf = 0;
    std::vector<Item> itens;
    std::vector<std::pair<std::string, std::int64_t>> recebimentos;  // totaliser index, amount
    std::int64_t desconto = 0, acrescimo = 0;
    std::vector<Pagamento> pagamentos;
    std::string forma_vinculada;
    std::int64_t valor_vinculado = 0;
    std::vector<std::string> linhas;
    std::string mensagem;

    std::int64_t soma_itens() const;  // active items' net amounts, or the receipt's amounts
    std::int64_t total() const { return soma_itens() - desconto + acrescimo; }
    std::int64_t pago() const;
};

struct UltimoCupom {
    std::int64_t coo = 0, ccf = 0, total = 0;
    std::map<std::string, std::int64_t> por_totalizador;
    std::vector<Pagamento> pagamentos;
    bool cancelavel = false;
};

struct Dia {
    bool aberto = false;
    std::string data;  // yyyy-mm-dd of its first document
    std::int64_t coo_inicial = 0;
    std::int64_t venda_bruta = 0, cancelamentos = 0, descontos = 0, acrescimos = 0;
    std::map<std::string, std::int64_t> totalizadores, nao_fiscais, formas;
};

struct FormaPagamento {
    std::string descricao;
    bool tef = false;
    std::string tipo = "normal";  // "normal", "vinculado", "sem_vinculo"
};

// The status a Bematech or Daruma printer holds after the last command, and the Epson state.
struct StatusBd {
    int ack = 6, st1 = 0, st2 = 0;
};
struct EstadoEpson {
    int retorno_estado = 0;
    std::string impressora = "0000000000000000";
    std::string fiscal = "1100000000000000";
    std::string codigo = "0000";
    std::string mensagem;
};

struct Dp20 {
    bool porta_aberta = false;
    std::string porta;
    bool documento_travado = false;
    std::int64_t cheques = 0;
};

struct Estado {
    std::string numero_serie, cnpj, ie;
    std::int64_t numero_ecf = 1, numero_loja = 1, numero_usuario = 1;
    std::int64_t gt = 0;  // cents
    std::int64_t coo = 0, ccf = 0, gnf = 0, crg = 0, cdc = 0, cro = 1, crz = 0;
    std::vector<std::string> aliquotas;  // "T1800", "S0500": in the printer's order
    std::vector<FormaPagamento> formas;
    std::map<std::string, std::string> totalizadores_nao_fiscais;  // "01" -> name
    bool truncamento = false, horario_verao = false, reducao_z_automatica = true;
    bool leitura_mf_completa = true, modo_tef = false, teclado_travado = false;
    Dia dia;
    std::optional<Documento> documento;
    std::optional<UltimoCupom> ultimo_cupom;
    std::vector<Json> reducoes;  // every Reduction Z made
    StatusBd status;
    EstadoEpson epson;
    Dp20 dp20;
    std::int64_t cheques_impressos = 0;

    Json para_json() const;
    // A state never written starts from the printer's description (impressora.json).
    static Estado de_json(const Json& estado, const Json& impressora);
};

class Impressora {
public:
    Impressora(Protocolo protocolo, const Json& config, Estado& estado, const Relogio& relogio);

    const Estado& estado() const { return e_; }
    Estado& estado() { return e_; }
    const Relogio& relogio() const { return relogio_; }
    std::string marca() const;
    std::string modelo() const;
    bool familia_fi() const;  // Bematech MP-20/25/40/50 FI
    std::string config_texto(const char* chave, const std::string& padrao) const;
    std::int64_t config_inteiro(const char* chave, std::int64_t padrao) const;
    bool documento_aberto(const char* tipo) const {
        return e_.documento && e_.documento->tipo == tipo;
    }

    // Coupon.
    Falha abre_cupom();
    // aliquota: the tax code as the brand sends it.
    Falha vende_item(const std::string& codigo, const std::string& descricao,
                     const std::string& aliquota, std::int64_t quantidade, std::int64_t preco,
                     std::int64_t desconto, std::int64_t acrescimo, const std::string& unidade);
    Falha ajusta_ultimo_item(std::int64_t desconto, std::int64_t acrescimo);
    Falha cancela_ultimo_item();
    std::int64_t bruto_ultimo_item() const;
    std::int64_t subtotal() const;  // of the open coupon or receipt, before its adjustments
    Falha subtotaliza();
    Falha ajusta_subtotal(std::int64_t acrescimo, std::int64_t desconto);
    Falha totaliza(std::int64_t acrescimo, std::int64_t desconto);  // subtotal -> payments
    Falha paga(const std::string& forma, std::int64_t valor);
    Falha fecha(const std::string& mensagem);  // ends a paid coupon or receipt
    Falha cancela_cupom();

    // Linked voucher and management report.
    Falha abre_vinculado(const std::string& forma, std::int64_t valor, const std::string& coo);
    Falha imprime_vinculado(const std::string& texto);
    Falha fecha_vinculado();
    Falha abre_relatorio();
    Falha imprime_relatorio(const std::string& texto);  // opens one when none is open
    Falha fecha_relatorio();

    // Non-fiscal receipt.
    Falha abre_recebimento();
    Falha recebe(const std::string& indice, std::int64_t valor);

    // Fiscal-memory reading between two dates (yyyy-mm-dd); the printed text in *texto.
    Falha leitura_memoria_fiscal(const std::string& inicio, const std::string& fim, bool completa,
                                 std::string* texto);

    // Programming.
    Falha programa_aliquota(std::int64_t centesimos, bool iss);
    Falha programa_forma(const std::string& descricao, bool tef, const std::string& tipo);
    Falha nomeia_totalizador(std::int64_t indice, const std::string& descricao);

    Falha cheque(const std::string& banco, std::int64_t valor);

    // The day's Reduction Z; its record as the journal shows it.
    Json reducao_z();
    // A Reduction Z the printer made by itself before the command (the day had ended).
    const std::optional<Json>& reducao_automatica() const { return reducao_automatica_; }

private:
    Falha pode_abrir_documento();
    Falha imprime_em(const char* tipo, const std::string& texto);
    Falha ajusta(std::int64_t acrescimo, std::int64_t desconto,
                 std::initializer_list<const char*> fases, const char* proxima);
    bool em_vendas(const char* tipo) const {
        return documento_aberto(tipo) && e_.documento->fase == "vendas";
    }
    Falha encerra(const char* tipo);
    void inicia_documento(const std::string& tipo);
    void outro_documento();  // a document that is not a linked voucher follows the coupon
    bool resolve_aliquota(const std::string& codigo, std::string& totalizador, Falha& falha) const;
    const FormaPagamento* forma(const std::string& descricao) const;
    void encerra_cupom(bool cancelado);

    Protocolo protocolo_;
    const Json& config_;
    Estado& e_;
    Relogio relogio_;
    std::optional<Json> reducao_automatica_;
};

std::string maiusculas(std::string s);
std::string apara(const std::string& s);

}  // namespace zx::ecf_sim
