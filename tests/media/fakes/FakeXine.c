/* A libxine that lacks xine_open_video_driver, as some builds do: the binder
   must still take it. Nothing here is ever called. */
void xine_close(void) {}
void xine_dispose(void) {}
void xine_config_load(void) {}
void xine_event_create_listener_thread(void) {}
void xine_event_new_queue(void) {}
void xine_event_dispose_queue(void) {}
void xine_init(void) {}
void xine_new(void) {}
void xine_open(void) {}
void xine_play(void) {}
void xine_stop(void) {}
void xine_open_audio_driver(void) {}
void xine_stream_new(void) {}
void xine_exit(void) {}
void xine_close_audio_driver(void) {}
void xine_close_video_driver(void) {}
void xine_get_error(void) {}
void xine_get_status(void) {}
void xine_event_get(void) {}
void xine_event_wait(void) {}
void xine_event_free(void) {}
void xine_get_pos_length(void) {}
void xine_get_param(void) {}
void xine_set_param(void) {}
