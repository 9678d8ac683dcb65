// InterfaceEpson: the Epson library. Every function returns 0 on success and a non-zero code
// otherwise; EPSON_Obter_Estado_ImpressoraEX then tells what the printer holds: two 16-character
// state fields of "0"/"1", a 4-character return code and a message.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "comum.h"
#include "pos/fiscal_printer/entradas_ecf.h"

using namespace zx::ecf_sim;

// Two lists share the declaration macro: the Epson entries and the simulator's own, such as
// ZxSim_ReducaoZ. An entry missing from both would get no exported prototype.
#define ZX_SIM_DECLARA(nome, parametros) extern "C" ZX_SIM_EXPORTA int nome parametros;
ZX_ECF_ENTRADAS_EPSON(ZX_SIM_DECLARA)
ZX_ECF_ENTRADAS_SIMULADOR(ZX_SIM_DECLARA)
#undef ZX_SIM_DECLARA

namespace {

constexpr const char* kBibliotecaEpson = "InterfaceEpson";

Chamada chamada_epson(const char* funcao) {
    return Chamada(kBibliotecaEpson, funcao, Protocolo::epson);
}

// Records of 24 characters: the position (2 digits), the rate (4 digits, 2 of them decimals),
// "T" for ICMS or "S" for ISS, blanks; a NUL after the last one.
std::string tabela_aliquotas_epson(const Estado& e) {
    std::string s;
    // At most 23 rates are written, so the table is never longer than 23 * 24 + 1 = 553
    // characters.
    for (std::size_t i = 0; i < e.aliquotas.size() && i < 23; ++i) {
        const std::string& a = e.aliquotas[i];
        // The state keeps a rate as letter and digits, the record wants the digits first: "T1800"
        // in the first place becomes "011800T", 7 characters, and 17 blanks complete the 24.
        s += zeros(static_cast<std::int64_t>(i + 1), 2) + a.substr(1) + a.substr(0, 1);
        s += std::string(24 - 7, ' ');
    }
    // Appends a real NUL that counts in size(); appending an empty string literal would add
    // nothing.
    s += '\0';
    return s;
}

// Six-digit counters: COO, CRZ, CRO, GNF, CDC, (spare), CRG, CCF, then zeros to the end.
std::string contadores_epson(const Estado& e, std::size_t tamanho) {
    // The zeros(0, 6) in sixth place is a placeholder that keeps CRG at offset 36 and CCF at
    // offset 42. The eight counters take 48 characters, and a smaller tamanho does not shorten
    // them here.
    std::string s = zeros(e.coo, 6) + zeros(e.crz, 6) + zeros(e.cro, 6) + zeros(e.gnf, 6) +
                    zeros(e.cdc, 6) + zeros(0, 6) + zeros(e.crg, 6) + zeros(e.ccf, 6);
    if (s.size() < tamanho) {
        s += std::string(tamanho - s.size(), '0');
    }
    return s;
}

// A payment form by its number in the printer ("1" is the first, money) or by its name.
bool forma_epson(const Impressora& p, const std::string& forma, std::string& descricao) {
    std::string f = apara(forma);
    std::int64_t n = 0;
    // Text made of digits alone is taken as a position, so a form whose name is a number cannot be
    // asked for by that name.
    if (!f.empty() && f.find_first_not_of("0123456789") == std::string::npos &&
        le_decimal(f, 0, n)) {
        const auto& formas = p.estado().formas;
        // Positions count from 1: with three forms programmed "3" is the last one, while "0" and
        // "4" are not found.
        if (n < 1 || static_cast<std::size_t>(n) > formas.size()) {
            return false;
        }
        descricao = formas[static_cast<std::size_t>(n - 1)].descricao;
        return true;
    }
    // A name is passed on without looking it up. Impressora::paga does that, and it also refuses a
    // blank name and programs an unknown one.
    descricao = f;
    return true;
}

// Shared by the payment of a coupon and of a non-fiscal receipt. The entry hands over its own name
// in funcao, because __func__ in here would give the helper's name.
int paga_epson(const char* funcao, const char* forma, const char* valor, int casas,
               const char* descricao_1, const char* descricao_2, const char* tipo_documento) {
    Chamada c = chamada_epson(funcao);
    c.texto(forma).texto(valor).inteiro(casas).texto(descricao_1).texto(descricao_2);
    std::int64_t v = 0;
    // The amount is brought to centavos before the printer is involved, so a malformed one is
    // refused whatever document is open.
    if (!le_valor_casas(valor, casas, 2, v)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) {
        // Impressora::paga takes both kinds of document, so this is the test that stops the
        // coupon's entry from paying a receipt and the reverse. It comes before the form, so with
        // no document open the failure is nao_executado even if the form is unknown.
        if (!p.estado().documento || p.estado().documento->tipo != tipo_documento) {
            return Falha::nao_executado;
        }
        std::string descricao;
        if (!forma_epson(p, win1252_para_utf8(txt(forma)), descricao)) {
            return Falha::forma_nao_programada;
        }
        return p.paga(descricao, v);
    });
}

// Shared by the item's and the subtotal's adjustment. The sign lives in desconto alone: the amount
// must not be negative, or a discount could act as an increase.
int ajuste_epson(const char* funcao, const char* valor, int casas, int desconto, int em_percentual,
                 bool item) {
    Chamada c = chamada_epson(funcao);
    c.texto(valor).inteiro(casas).inteiro(desconto).inteiro(em_percentual);
    std::int64_t v = 0;
    if (!le_valor_casas(valor, casas, 2, v) || v < 0 || (desconto != 0 && desconto != 1) ||
        (em_percentual != 0 && em_percentual != 1)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) {
        // The item's percentage is taken on its gross value, so a second one on the same item does
        // not build on the first. The subtotal's base likewise leaves out earlier adjustments of
        // the subtotal. With no document open the base is 0 and the calls below refuse the
        // operation.
        std::int64_t base = item ? p.bruto_ultimo_item() : p.subtotal();
        // With em_percentual the value is a rate with two decimals, not an amount in centavos.
        std::int64_t quantia = em_percentual ? percentual(base, v) : v;
        std::int64_t d = desconto ? quantia : 0;
        std::int64_t a = desconto ? 0 : quantia;
        // Mind the order of the arguments: the item's method takes discount then increase, the
        // subtotal's takes increase then discount. All are 64-bit integers, so a swap would
        // compile.
        return item ? p.ajusta_ultimo_item(d, a) : p.ajusta_subtotal(a, d);
    });
}

}  // namespace

extern "C" {

int EPSON_Obter_Estado_ImpressoraEX(char* estado_impressora, char* estado_fiscal,
                                    char* codigo_retorno, char* mensagem) {
    Chamada c = chamada_epson(__func__);
    c.buffer(estado_impressora).buffer(estado_fiscal).buffer(codigo_retorno).buffer(mensagem);
    c.consulta();
    return c.executa([&](Impressora& p) {
        // The answer is read from the state stored under epson; this call computes none of it. The
        // numbers given to responde follow the order in which the buffers were registered above.
        const EstadoEpson& e = p.estado().epson;
        c.responde(0, e.impressora);
        c.responde(1, e.fiscal);
        c.responde(2, e.codigo);
        c.responde(3, campo(utf8_para_win1252(e.mensagem), c.tamanho(3)));
        // The stored retorno_estado is handed over apart from the lambda's result, which reports
        // no failure in every case.
        c.define_retorno(e.retorno_estado);
        return Falha::nenhuma;
    });
}

int EPSON_Sys_Bloquear_Entradas(int bloquear) {
    Chamada c = chamada_epson(__func__);
    c.inteiro(bloquear);
    return c.executa([&](Impressora& p) {
        if (bloquear != 0 && bloquear != 1) {
            return Falha::parametro_invalido;
        }
        p.estado().teclado_travado = bloquear == 1;
        return Falha::nenhuma;
    });
}

int EPSON_Obter_Dados_Impressora(char* dados) {
    Chamada c = chamada_epson(__func__);
    c.buffer(dados);
    return c.executa([&](Impressora& p) {
        // Five fields of 20 and one of 8, 108 characters in all. The blank fifth field holds its
        // place so that the firmware starts at offset 100.
        c.responde(0, campo(p.estado().numero_serie, 20) + campo(p.marca(), 20) +
                          campo(p.modelo(), 20) + campo(p.config_texto("tipo", "ECF-IF"), 20) +
                          campo("", 20) + campo(p.config_texto("firmware", "010300"), 8));
        return Falha::nenhuma;
    });
}

int EPSON_Obter_GT(char* gt) {
    Chamada c = chamada_epson(__func__);
    c.buffer(gt);
    return c.executa([&](Impressora& p) {
        // The number of leading zeros follows the size of the caller's buffer, not a fixed width.
        // The grand total is in centavos.
        c.responde(0, zeros(p.estado().gt, c.tamanho(0)));
        return Falha::nenhuma;
    });
}

int EPSON_Obter_Numero_ECF_Loja(char* numero) {
    Chamada c = chamada_epson(__func__);
    c.buffer(numero);
    return c.executa([&](Impressora& p) {
        // Eight digits without a separator: ECF 1 of shop 1 gives "00100001".
        c.responde(0, zeros(p.estado().numero_ecf, 3) + zeros(p.estado().numero_loja, 5));
        return Falha::nenhuma;
    });
}

int EPSON_Obter_Dados_Usuario(char* dados) {
    Chamada c = chamada_epson(__func__);
    c.buffer(dados);
    return c.executa([&](Impressora& p) {
        // Eighteen characters are just enough for a CNPJ with its punctuation, and the whole
        // answer is 35 long.
        c.responde(0, campo(p.estado().cnpj, 18) + campo(p.estado().ie, 15) +
                          zeros(p.estado().numero_usuario, 2));
        return Falha::nenhuma;
    });
}

int EPSON_Obter_Numero_Usuario(char* numero) {
    Chamada c = chamada_epson(__func__);
    c.buffer(numero);
    return c.executa([&](Impressora& p) {
        c.responde(0, zeros(p.estado().numero_usuario, c.tamanho(0)));
        return Falha::nenhuma;
    });
}

int EPSON_Obter_Tabela_Aliquotas(char* tabela) {
    Chamada c = chamada_epson(__func__);
    c.buffer(tabela);
    return c.executa([&](Impressora& p) {
        c.responde(0, tabela_aliquotas_epson(p.estado()));
        return Falha::nenhuma;
    });
}

int EPSON_Obter_Contadores(char* contadores) {
    Chamada c = chamada_epson(__func__);
    c.buffer(contadores);
    return c.executa([&](Impressora& p) {
        c.responde(0, contadores_epson(p.estado(), c.tamanho(0)));
        return Falha::nenhuma;
    });
}

int EPSON_Obter_Hora_Relogio(char* data_hora) {
    Chamada c = chamada_epson(__func__);
    c.buffer(data_hora);
    return c.executa([&](Impressora& p) {
        const Relogio& r = p.relogio();
        char b[32];
        // Day, month, four-digit year, hour, minute and second, 14 digits with no separators. The
        // time comes from the printer's clock object, not from a fresh reading of the system
        // clock.
        std::snprintf(b, sizeof b, "%02d%02d%04d%02d%02d%02d", r.dia, r.mes, r.ano, r.hora,
                      r.minuto, r.segundo);
        c.responde(0, b);
        return Falha::nenhuma;
    });
}

int EPSON_Fiscal_Abrir_Cupom(const char* cpf_cnpj, const char* nome, const char* endereco_1,
                             const char* endereco_2, int posicao) {
    Chamada c = chamada_epson(__func__);
    c.texto(cpf_cnpj).texto(nome).texto(endereco_1).texto(endereco_2).inteiro(posicao);
    // The customer's data goes into the call's arguments only; abre_cupom takes none of it.
    return c.executa([](Impressora& p) { return p.abre_cupom(); });
}

int EPSON_Fiscal_Vender_Item(const char* codigo, const char* descricao, const char* quantidade,
                             int casas_quantidade, const char* unidade, const char* preco,
                             int casas_preco, const char* aliquota, int linhas) {
    Chamada c = chamada_epson(__func__);
    c.texto(codigo).texto(descricao).texto(quantidade).inteiro(casas_quantidade).texto(unidade);
    c.texto(preco).inteiro(casas_preco).texto(aliquota).inteiro(linhas);
    std::int64_t q = 0, pr = 0;
    // Both are brought to thousandths, the unit vende_item counts on when it works out the item's
    // value.
    if (!le_valor_casas(quantidade, casas_quantidade, 3, q) ||
        !le_valor_casas(preco, casas_preco, 3, pr)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) {
        // The two zeros are the item's discount and increase. With Epson they arrive later,
        // through EPSON_Fiscal_Desconto_Acrescimo_Item.
        return p.vende_item(txt(codigo), win1252_para_utf8(txt(descricao)), txt(aliquota), q, pr, 0,
                            0, win1252_para_utf8(txt(unidade)));
    });
}

int EPSON_Fiscal_Desconto_Acrescimo_Item(const char* valor, int casas_decimais, int desconto,
                                         int percentual) {
    return ajuste_epson(__func__, valor, casas_decimais, desconto, percentual, true);
}

int EPSON_Fiscal_Desconto_Acrescimo_Subtotal(const char* valor, int casas_decimais, int desconto,
                                             int percentual) {
    return ajuste_epson(__func__, valor, casas_decimais, desconto, percentual, false);
}

int EPSON_Fiscal_Pagamento(const char* forma, const char* valor, int casas_decimais,
                           const char* descricao_1, const char* descricao_2) {
    return paga_epson(__func__, forma, valor, casas_decimais, descricao_1, descricao_2, "cupom");
}

int EPSON_Fiscal_Imprimir_MensagemEX(const char* mensagem) {
    Chamada c = chamada_epson(__func__);
    c.texto(mensagem);
    return c.executa([&](Impressora& p) {
        auto& d = p.estado().documento;
        // The message is taken between the payment that completes the total and the closing:
        // earlier the phase is not "pago", later the document is gone.
        if (!d || d->tipo != "cupom" || d->fase != "pago") {
            return Falha::nao_executado;
        }
        // Appended, so several calls build one message, with no separator put between the pieces.
        d->mensagem += win1252_para_utf8(txt(mensagem));
        return Falha::nenhuma;
    });
}

int EPSON_Fiscal_Fechar_Cupom(int cortar_papel, int adicional) {
    Chamada c = chamada_epson(__func__);
    c.inteiro(cortar_papel).inteiro(adicional);
    return c.executa([&](Impressora& p) {
        auto& d = p.estado().documento;
        if (!d || d->tipo != "cupom") {
            return Falha::nao_executado;
        }
        // fecha stores its argument as the document's message, so the text gathered so far is
        // passed back; an empty one would erase it. The argument refers to a string inside the
        // document and stops being valid once fecha discards the document.
        return p.fecha(d->mensagem);
    });
}

int EPSON_Fiscal_Cancelar_Ultimo_Item() {
    return comando(chamada_epson(__func__), [](Impressora& p) { return p.cancela_ultimo_item(); });
}

int EPSON_Fiscal_Cancelar_Cupom() {
    return comando(chamada_epson(__func__), [](Impressora& p) { return p.cancela_cupom(); });
}

int EPSON_Impressora_Abrir_Gaveta() {
    return comando(chamada_epson(__func__), [](Impressora&) { return Falha::nenhuma; });
}

int EPSON_NaoFiscal_Abrir_Relatorio_Gerencial(const char* numero_relatorio) {
    Chamada c = chamada_epson(__func__);
    c.texto(numero_relatorio);
    return c.executa([&](Impressora& p) {
        std::int64_t n = 0;
        // The number must lie from 1 to 20 but is not kept: each one opens the same kind of
        // report.
        if (!le_decimal(apara(txt(numero_relatorio)), 0, n) || n < 1 || n > 20) {
            return Falha::parametro_invalido;
        }
        return p.abre_relatorio();
    });
}

int EPSON_NaoFiscal_Imprimir_LinhaEX(const char* texto) {
    Chamada c = chamada_epson(__func__);
    c.texto(texto);
    // The report must be open already, since for Epson imprime_relatorio does not open one by
    // itself.
    return c.executa(
        [&](Impressora& p) { return p.imprime_relatorio(win1252_para_utf8(txt(texto))); });
}

int EPSON_NaoFiscal_Fechar_Relatorio_Gerencial(int cortar_papel) {
    Chamada c = chamada_epson(__func__);
    c.inteiro(cortar_papel);
    return c.executa([](Impressora& p) { return p.fecha_relatorio(); });
}

int EPSON_Impressora_Cortar_Papel() {
    return comando(chamada_epson(__func__), [](Impressora&) { return Falha::nenhuma; });
}

int EPSON_NaoFiscal_Abrir_Comprovante(const char* cpf_cnpj, const char* nome,
                                      const char* endereco_1, const char* endereco_2, int posicao) {
    Chamada c = chamada_epson(__func__);
    c.texto(cpf_cnpj).texto(nome).texto(endereco_1).texto(endereco_2).inteiro(posicao);
    return c.executa([](Impressora& p) { return p.abre_recebimento(); });
}

int EPSON_NaoFiscal_Vender_Item(const char* totalizador, const char* valor, int casas_decimais) {
    Chamada c = chamada_epson(__func__);
    c.texto(totalizador).texto(valor).inteiro(casas_decimais);
    std::int64_t v = 0;
    if (!le_valor_casas(valor, casas_decimais, 2, v)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) { return p.recebe(txt(totalizador), v); });
}

int EPSON_NaoFiscal_Fechar_Comprovante(int cortar_papel) {
    Chamada c = chamada_epson(__func__);
    c.inteiro(cortar_papel);
    return c.executa([](Impressora& p) {
        // Needed because fecha also closes a paid coupon, which has an entry of its own.
        if (!p.estado().documento || p.estado().documento->tipo != "recebimento") {
            return Falha::nao_executado;
        }
        return p.fecha("");
    });
}

int EPSON_NaoFiscal_Pagamento(const char* forma, const char* valor, int casas_decimais,
                              const char* descricao_1, const char* descricao_2) {
    return paga_epson(__func__, forma, valor, casas_decimais, descricao_1, descricao_2,
                      "recebimento");
}

int EPSON_RelatorioFiscal_Leitura_MF(const char* data_inicial, const char* data_final, int tipo,
                                     char* buffer, const char* arquivo, int* tamanho_lido,
                                     int tamanho_buffer) {
    Chamada c = chamada_epson(__func__);
    c.texto(data_inicial).texto(data_final).inteiro(tipo).buffer(buffer).texto(arquivo);
    c.saida(tamanho_lido).inteiro(tamanho_buffer);
    return c.executa([&](Impressora& p) {
        std::string i, f;
        // A negative size must be refused here: turned into std::size_t further down it would be
        // huge and would no longer limit the copy.
        if (!le_data(txt(data_inicial), i) || !le_data(txt(data_final), f) ||
            (tipo != 17 && tipo != 19) || tamanho_buffer < 0) {
            return Falha::parametro_invalido;
        }
        std::string texto;
        // Type 17 asks for the complete reading and 19 for the simplified one.
        Falha r = p.leitura_memoria_fiscal(i, f, tipo == 17, &texto);
        if (r != Falha::nenhuma) {
            return r;
        }
        // The copy is limited by the registered size of the buffer and by the size the caller
        // states. For a reading of 300 characters and a stated size of 100, 100 are given back and
        // tamanho_lido receives 100, not 300.
        std::size_t cabe = std::min<std::size_t>(c.tamanho(0), tamanho_buffer);
        std::string escrito = texto.substr(0, cabe);
        c.responde(0, escrito);
        c.define_saida(0, static_cast<int>(escrito.size()));
        // The reading goes to the named file too, when the caller gives a full path.
        std::string caminho = txt(arquivo);
        // A relative name is ignored. The file receives the whole reading even when the buffer got
        // only its beginning.
        if (!caminho.empty() && caminho[0] == '/') {
            // An earlier file of that name is emptied first, and O_CLOEXEC keeps the descriptor
            // out of programs started meanwhile.
            int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0) {
                ssize_t n = ::write(fd, texto.data(), texto.size());
                (void)n;
                ::close(fd);
            }
        }
        return Falha::nenhuma;
    });
}

int EPSON_Config_Forma_PagamentoEX(int vinculado, const char* descricao) {
    Chamada c = chamada_epson(__func__);
    c.inteiro(vinculado).texto(descricao);
    return c.executa([&](Impressora& p) {
        if (vinculado != 0 && vinculado != 1) {
            return Falha::parametro_invalido;
        }
        // A form already programmed under this name has its type replaced, and its TEF mark is
        // cleared by the false.
        return p.programa_forma(win1252_para_utf8(txt(descricao)), false,
                                vinculado ? "vinculado" : "normal");
    });
}

int EPSON_Config_Horario_Verao() {
    return comando(chamada_epson(__func__), [](Impressora& p) {
        // The entry has no argument, so it toggles: a second call undoes the first.
        p.estado().horario_verao = !p.estado().horario_verao;
        return Falha::nenhuma;
    });
}

int ZxSim_ReducaoZ() {
    return reducao_z(chamada_epson(__func__));
}

}  // extern "C"

#define ZX_SIM_ENDERECO(nome, parametros) reinterpret_cast<void*>(&nome),
// No comma stands between the two lists because each expanded entry already ends with one.
[[gnu::used]] static void* const kEntradasEpson[] = {
    ZX_ECF_ENTRADAS_EPSON(ZX_SIM_ENDERECO) ZX_ECF_ENTRADAS_SIMULADOR(ZX_SIM_ENDERECO)};
#undef ZX_SIM_ENDERECO
